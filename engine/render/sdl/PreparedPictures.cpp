#include "engine/render/sdl/PreparedPictures.h"

#include <utility>

#include "engine/render/sdl/PictureDecoding.h"

namespace engine::sdl {

PreparedPictures::~PreparedPictures() {
    // Each future's destructor waits for its decode; no thread outlives the store.
    std::lock_guard lock(m_mutex);
    m_prepared.clear();
}

void PreparedPictures::Prepare(const std::shared_ptr<const PictureData>& picture) {
    if (!picture) return;
    std::lock_guard lock(m_mutex);
    if (m_prepared.contains(picture.get())) return;
    if (const auto drawn = m_drawn.find(picture.get()); drawn != m_drawn.end() && !drawn->second.expired())
        return;
    // The task holds the picture, so its address stays its own until the pixels are taken.
    m_prepared.emplace(picture.get(),
                       std::async(std::launch::async, [picture] { return DecodePictureSurface(*picture); }));
}

SurfacePtr PreparedPictures::Take(const PictureData* picture) {
    std::future<SurfacePtr> pending;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_prepared.find(picture);
        if (found == m_prepared.end()) return nullptr;
        pending = std::move(found->second);
        m_prepared.erase(found);
    }
    try {
        return pending.get();
    } catch (const EngineError&) {
        return nullptr;
    }
}

void PreparedPictures::MarkDrawn(const std::shared_ptr<const PictureData>& picture) {
    std::lock_guard lock(m_mutex);
    m_drawn.insert_or_assign(picture.get(), picture);
}

void PreparedPictures::EvictDead() {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_drawn, [](const auto& item) { return item.second.expired(); });
}

}  // namespace engine::sdl
