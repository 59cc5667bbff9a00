#include "engine/render/sdl/PictureTextures.h"

#include "engine/core/Debug.h"
#include "engine/render/sdl/PictureDecoding.h"

namespace engine::sdl {

SDL_Texture* PictureTextures::Get(const std::shared_ptr<const PictureData>& picture) {
    auto found = m_entries.find(picture.get());
    // A dead entry at this address belonged to an earlier picture that was freed.
    if (found != m_entries.end() && !found->second.picture.expired()) return found->second.texture.get();

    Entry entry{picture, nullptr};
    try {
        SurfacePtr surface = DecodePictureSurface(*picture);
        entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!entry.texture) throw Failure("Cannot make a texture of " + std::to_string(surface->w) + " × " +
                                          std::to_string(surface->h) + " pixels");
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    } catch (const EngineError& error) {
        Debug::LogError(std::string("A picture is not drawn: ") + error.what());
    }
    SDL_Texture* texture = entry.texture.get();
    m_entries.insert_or_assign(picture.get(), std::move(entry));
    return texture;
}

void PictureTextures::EvictDead() {
    std::erase_if(m_entries, [](const auto& item) { return item.second.picture.expired(); });
}

}  // namespace engine::sdl
