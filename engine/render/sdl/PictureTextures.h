#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <memory>
#include <unordered_map>

#include "engine/core/Resources.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Textures of pictures, keyed by the PictureData they came from and held only while
/// that picture lives: EvictDead() drops the textures of pictures nobody holds any more.
class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  ///< every pixel fully opaque: drawable without blending
        int width = 0, height = 0;
    };
    /// The picture's texture, decoded on first use; a null texture when it does not
    /// decode (reported once in the debug log, not retried while the picture lives).
    Texture Get(const std::shared_ptr<const PictureData>& picture);
    void EvictDead();
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const PictureData> picture;
        TexturePtr texture;  // null: decoding failed
        bool opaque = false;
        int width = 0, height = 0;
    };

    SDL_Renderer* m_renderer;
    std::unordered_map<const PictureData*, Entry> m_entries;
};

}  // namespace engine::sdl
