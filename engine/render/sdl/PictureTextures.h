#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/sdl/PreparedPictures.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Textures of pictures, keyed by the PictureData they came from and held only while that
/// picture lives (EvictDead() drops those of pictures nobody holds any more).
///
/// A picture's decoded pixels and its textures, at its own size and at the sizes it is drawn
/// at, share one memory budget: once a frame is drawn, what that frame did not draw goes,
/// least recently used first, until the rest fits. What the frame drew always stays.
/// Decoded pixels are kept only for pictures whose size has changed: the first time it
/// does, they are decoded again on another thread while the renderer scales a copy.
class PictureTextures {
public:
    /// `resamples`: make copies at the size a picture is drawn at (the software renderer
    /// would scale it again every frame), and keep decoded pixels to make them from.
    /// `opaqueFormat`: the pixel format for textures of fully opaque pictures (the window's,
    /// so that SDL copies and scales them straight into it); 0 leaves the choice to SDL.
    PictureTextures(SDL_Renderer* renderer, std::size_t budgetBytes, bool resamples, Uint32 opaqueFormat = 0);

    /// Pictures decoded ahead on other threads; a first decode takes their pixels instead.
    const std::shared_ptr<PreparedPictures>& prepared() const { return m_prepared; }

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  ///< every pixel fully opaque: drawable without blending
        int width = 0, height = 0;
        /// A copy at another size standing in while the picture's size keeps changing.
        bool standIn = false;
    };
    /// The picture's texture at its own size; a null texture when it does not decode
    /// (reported once in the debug log, not retried while the picture lives).
    Texture Get(const std::shared_ptr<const PictureData>& picture);

    /// A texture to draw the whole picture at width × height: a copy at exactly that size when
    /// there is one, or when the picture has been drawn at that size for a few frames running
    /// (or never before), made then from its pixels; while the size keeps changing (a zoom) the
    /// cached copy nearest that size, for the renderer to scale. Null when it does not decode.
    Texture GetSized(const std::shared_ptr<const PictureData>& picture, int width, int height);

    /// Starts a frame: what is asked for from now on is what this frame draws.
    /// Drawing a frame again (for a screenshot) does not start one.
    void BeginFrame();
    /// Ends a frame: evicts down to the budget and hands freed decoding memory back.
    void EndFrame();

    void EvictDead();

    /// Pictures the current (or last) frame drew from a copy at another size because their size
    /// was still changing: drawing the same frame again a few times makes their sharp copies.
    std::size_t unsettled() const { return m_unsettled; }

    /// Frames a size must be asked for running before a copy at that size is made.
    static constexpr int kSteadyFrames = 3;

    std::size_t size() const;         ///< pictures with at least one texture
    std::size_t scaledCount() const;  ///< textures at another size than their picture's own
    std::size_t bytes() const { return m_bytes; }
    std::size_t decodes() const { return m_decodes; }
    std::size_t budget() const { return m_budget; }

private:
    struct Copy {
        int width = 0, height = 0;
        TexturePtr texture;
        std::uint64_t lastUse = 0;
    };
    struct AskedSize {
        int width = 0, height = 0;
        std::uint64_t firstFrame = 0, lastFrame = 0;  // asked in every frame between
    };
    struct Entry {
        std::weak_ptr<const PictureData> picture;
        bool failed = false;
        bool opaque = false;
        int width = 0, height = 0;  // its own size, known once decoded
        SurfacePtr decoded;         // ARGB8888, the source of copies at other sizes
        std::uint64_t decodedUse = 0;
        std::future<SurfacePtr> decoding;  // decoded pixels coming from another thread
        bool zoomed = false;               // drawn at a size it had no copy of after its first draw
        std::vector<Copy> copies;
        std::vector<AskedSize> asked;
    };

    Entry& Find(const std::shared_ptr<const PictureData>& picture);
    /// The decoded pixels (decoding them when they are not held); null when they do not decode.
    SDL_Surface* Decoded(Entry& entry, const PictureData& picture);
    /// A new texture at width × height; null when it cannot be made.
    Copy* MakeCopy(Entry& entry, const PictureData& picture, int width, int height);
    Copy* FindCopy(Entry& entry, int width, int height);
    /// Whether this size has been asked for in kSteadyFrames frames running, this one included.
    bool NoteAsked(Entry& entry, int width, int height);
    Texture Use(Entry& entry, Copy& copy);
    void Forget(Entry& entry);
    void Release(std::size_t bytes);

    SDL_Renderer* m_renderer;
    std::size_t m_budget;
    bool m_resamples;
    Uint32 m_opaqueFormat;
    std::shared_ptr<PreparedPictures> m_prepared = std::make_shared<PreparedPictures>();
    std::unordered_map<const PictureData*, Entry> m_entries;
    std::size_t m_bytes = 0;
    std::size_t m_decodes = 0;
    std::size_t m_freedSinceTrim = 0;
    std::size_t m_unsettled = 0;
    std::uint64_t m_use = 0;            // counts uses: the least recently used has the lowest
    std::uint64_t m_frameFirstUse = 1;  // uses from here on belong to the current frame
    std::uint64_t m_frame = 1;
};

}  // namespace engine::sdl
