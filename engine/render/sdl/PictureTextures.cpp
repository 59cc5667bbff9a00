#include "engine/render/sdl/PictureTextures.h"

#include <iterator>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/sdl/PictureDecoding.h"

namespace engine::sdl {
namespace {

bool FullyOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return true;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    SDL_LockSurface(rgba.get());
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const Uint8* row =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba.get());
    return opaque;
}

}  // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Loaded here, on the render thread, before any other thread decodes.
    StartPictureDecoders();
}

PictureTextures::Texture PictureTextures::Get(const std::shared_ptr<const PictureData>& picture) {
    auto found = m_entries.find(picture.get());
    // A dead entry at this address belonged to an earlier picture that was freed.
    if (found != m_entries.end() && !found->second.picture.expired()) {
        const Entry& entry = found->second;
        return {entry.texture.get(), entry.opaque, entry.width, entry.height};
    }

    Entry entry{picture, nullptr, false, 0, 0};
    try {
        SurfacePtr surface = m_prepared->Take(picture.get());
        m_prepared->MarkDrawn(picture);
        if (!surface) surface = DecodePictureSurface(*picture);
        entry.decodedFrame = m_frame;
        entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!entry.texture)
            throw Failure("Cannot make a texture of " + std::to_string(surface->w) + " × " +
                          std::to_string(surface->h) + " pixels");
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.opaque = FullyOpaque(surface.get());
        entry.width = surface->w;
        entry.height = surface->h;
        entry.decoded = std::move(surface);
    } catch (const EngineError& error) {
        Debug::LogError(std::string("A picture is not drawn: ") + error.what());
    }
    const Texture texture{entry.texture.get(), entry.opaque, entry.width, entry.height};
    m_entries.insert_or_assign(picture.get(), std::move(entry));
    return texture;
}

PictureTextures::Texture PictureTextures::GetScaled(const std::shared_ptr<const PictureData>& picture,
                                                    int width, int height) {
    const ScaledKey key{picture.get(), width, height};
    if (auto found = m_scaled.find(key); found != m_scaled.end() && !found->second.entry.picture.expired()) {
        found->second.usedThisFrame = true;
        const Entry& entry = found->second.entry;
        return {entry.texture.get(), entry.opaque, entry.width, entry.height};
    }
    // The first frame at a size only notes it: sizes that change every frame stay unscaled.
    // (Drawing the same frame again, for a screenshot, is not a second frame.)
    const auto [seen, firstTime] = m_seen.try_emplace(key, m_frame);
    const bool askedLastFrame = !firstTime && seen->second + 1 == m_frame;
    seen->second = m_frame;
    if (!askedLastFrame) return {};

    const Texture original = Get(picture);
    if (!original.texture) return {};
    Entry entry{picture, nullptr, original.opaque, width, height};
    try {
        Entry& original = m_entries.at(picture.get());
        SurfacePtr decoded = original.decoded ? std::move(original.decoded) : DecodePictureSurface(*picture);
        SurfacePtr source(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!source || !scaled || SDL_SoftStretchLinear(source.get(), nullptr, scaled.get(), nullptr) != 0) {
            return {};
        }
        entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, scaled.get()));
        if (!entry.texture) return {};
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    } catch (const EngineError&) {
        return {};
    }
    const Texture texture{entry.texture.get(), entry.opaque, width, height};
    m_scaled.insert_or_assign(key, Scaled{std::move(entry), true});
    return texture;
}

void PictureTextures::BeginFrame() {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        it = std::exchange(it->second.usedThisFrame, false) ? std::next(it) : m_scaled.erase(it);
    }
    std::erase_if(m_seen, [this](const auto& item) { return item.second < m_frame; });
    // A resampled copy is asked for in the second frame that shows a picture at a steady size.
    for (auto& [key, entry] : m_entries) {
        if (entry.decoded && entry.decodedFrame + 2 < m_frame) entry.decoded.reset();
    }
    ++m_frame;
}

void PictureTextures::EvictDead() {
    m_prepared->EvictDead();
    std::erase_if(m_entries, [](const auto& item) { return item.second.picture.expired(); });
    std::erase_if(m_scaled, [](const auto& item) { return item.second.entry.picture.expired(); });
}

}  // namespace engine::sdl
