/*
 * Decodes pictures ahead of drawing, with one slot per picture address that ties the decoding
 * thread to those waiting for it. The mutex guards the two maps; decoding and waiting happen
 * outside it, so a slow picture does not hold up work on others. Take removes the slot, and
 * MarkDrawn keeps Prepare from decoding a living picture again.
 */
#include "engine/render/sdl/PreparedPictures.h"

#include <utility>

#include "engine/render/sdl/PictureDecoding.h"

namespace engine::sdl {

void PreparedPictures::Prepare(const std::shared_ptr<const PictureData>& picture) {
    if (!picture) return;
    std::shared_ptr<Slot> slot;
    bool decodeHere = false;
    {
        std::lock_guard lock(m_mutex);
        // An expired entry does not count: its address may now belong to a new picture that still
        // needs decoding.
        if (const auto drawn = m_drawn.find(picture.get());
            drawn != m_drawn.end() && !drawn->second.expired()) {
            return;
        }
        if (const auto found = m_prepared.find(picture.get()); found != m_prepared.end()) {
            slot = found->second;
        } else {
            slot = std::make_shared<Slot>();
            slot->picture = picture;
            slot->ready = slot->decoded.get_future().share();
            // Published under the lock before decoding starts, so a second caller finds this slot
            // and waits on it.
            m_prepared.emplace(picture.get(), slot);
            decodeHere = true;
        }
    }
    if (!decodeHere) {
        slot->ready.wait();
        return;
    }
    try {
        slot->surface = DecodePictureSurface(*picture);
    } catch (...) {
        // The draw decodes it again and reports why; the waiters must be released either way.
    }
    slot->decoded.set_value();
}

SurfacePtr PreparedPictures::Take(const PictureData* picture) {
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_prepared.find(picture);
        if (found == m_prepared.end()) return nullptr;
        // The local pointer keeps the slot alive through the wait once the map has let go of it.
        slot = std::move(found->second);
        m_prepared.erase(found);
    }
    slot->ready.wait();
    return std::move(slot->surface);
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
