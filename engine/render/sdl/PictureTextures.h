#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Resources.h"
#include "engine/render/sdl/PreparedPictures.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Textures of pictures, keyed by the PictureData they came from and held only while
/// that picture lives: EvictDead() drops the textures of pictures nobody holds any more.
class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer);

    /// Pictures decoded ahead on other threads; Get takes their pixels instead of decoding.
    const std::shared_ptr<PreparedPictures>& prepared() const { return m_prepared; }

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  ///< every pixel fully opaque: drawable without blending
        int width = 0, height = 0;
    };
    /// The picture's texture, decoded on first use; a null texture when it does not
    /// decode (reported once in the debug log, not retried while the picture lives).
    Texture Get(const std::shared_ptr<const PictureData>& picture);

    /// The picture resampled once to width × height, for the software renderer, which
    /// would otherwise scale it again every frame. Only a size asked for in two frames
    /// running is made (a picture whose size is being animated keeps being scaled on
    /// the fly); null otherwise or when it cannot be made.
    Texture GetScaled(const std::shared_ptr<const PictureData>& picture, int width, int height);
    /// Starts a new frame for GetScaled: what the last frame did not ask for is forgotten.
    /// Drawing a frame again (for a screenshot) does not start one.
    void BeginFrame();

    void EvictDead();
    std::size_t size() const { return m_entries.size(); }
    std::size_t scaledCount() const { return m_scaled.size(); }

private:
    struct Entry {
        std::weak_ptr<const PictureData> picture;
        TexturePtr texture;  // null: decoding failed
        bool opaque = false;
        int width = 0, height = 0;
        // The decoded pixels, kept for a few frames so that a resampled copy does not decode the
        // picture a second time (an SVG is rasterised again on every decode).
        SurfacePtr decoded = nullptr;
        std::uint64_t decodedFrame = 0;
    };

    struct ScaledKey {
        const PictureData* picture;
        int width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& key) const {
            return std::hash<const void*>()(key.picture) ^ (static_cast<std::size_t>(key.width) << 20) ^
                   static_cast<std::size_t>(key.height);
        }
    };
    struct Scaled {
        Entry entry;
        bool usedThisFrame = true;
    };

    SDL_Renderer* m_renderer;
    std::shared_ptr<PreparedPictures> m_prepared = std::make_shared<PreparedPictures>();
    std::unordered_map<const PictureData*, Entry> m_entries;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> m_scaled;
    std::unordered_map<ScaledKey, std::uint64_t, ScaledKeyHash>
        m_seen;  // the frame a size was last asked for
    std::uint64_t m_frame = 1;
};

}  // namespace engine::sdl
