#include "engine/render/sdl/PictureTextures.h"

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

PictureTextures::Texture PictureTextures::Get(const std::shared_ptr<const PictureData>& picture) {
    auto found = m_entries.find(picture.get());
    // A dead entry at this address belonged to an earlier picture that was freed.
    if (found != m_entries.end() && !found->second.picture.expired()) {
        const Entry& entry = found->second;
        return {entry.texture.get(), entry.opaque, entry.width, entry.height};
    }

    Entry entry{picture, nullptr, false, 0, 0};
    try {
        SurfacePtr surface = DecodePictureSurface(*picture);
        entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!entry.texture)
            throw Failure("Cannot make a texture of " + std::to_string(surface->w) + " × " +
                          std::to_string(surface->h) + " pixels");
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.opaque = FullyOpaque(surface.get());
        entry.width = surface->w;
        entry.height = surface->h;
    } catch (const EngineError& error) {
        Debug::LogError(std::string("A picture is not drawn: ") + error.what());
    }
    const Texture texture{entry.texture.get(), entry.opaque, entry.width, entry.height};
    m_entries.insert_or_assign(picture.get(), std::move(entry));
    return texture;
}

void PictureTextures::EvictDead() {
    std::erase_if(m_entries, [](const auto& item) { return item.second.picture.expired(); });
}

}  // namespace engine::sdl
