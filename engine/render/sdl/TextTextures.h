#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TtfFont.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Rasterised text runs as white textures (tinted when drawn), keyed by text, pixel
/// size and weight; the least recently used go first once either bound is passed.
class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, const TtfFont& font, std::size_t maximumRuns,
                 std::size_t maximumPixels);

    struct Run {
        TexturePtr texture;
        int width = 0, height = 0, offsetX = 0;
        int pixelSize = 0;
    };
    /// nullptr when the run shows nothing (empty text) or cannot be made (reported once).
    const Run* Get(const std::string& text, int pixelSize, bool bold);

    /// Like Get, but while the text's size keeps changing from frame to frame (a popup scaling
    /// in) a run of it cached at another size stands in, for the renderer to scale, instead of
    /// rasterising it at every size; a size held for kSteadyFrames frames is rasterised.
    const Run* GetSettling(const std::string& text, int pixelSize, bool bold);
    /// Starts a frame for GetSettling (drawing a frame again does not).
    void BeginFrame();
    /// Runs the current (or last) frame drew at another size than asked for.
    std::size_t unsettled() const { return m_unsettled; }
    static constexpr int kSteadyFrames = 3;

    std::size_t size() const { return m_runs.size(); }
    std::size_t rasterised() const { return m_rasterised; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.text) ^
                   (static_cast<std::size_t>(key.pixelSize) * 2 + key.bold) * 0x9E3779B97F4A7C15ull;
        }
    };
    using Entries = std::list<std::pair<Key, Run>>;

    void Trim();

    struct Asked {
        int pixelSize = 0;
        std::uint64_t firstFrame = 0, lastFrame = 0;  // asked in every frame between
    };

    SDL_Renderer* m_renderer;
    const TtfFont& m_font;
    std::size_t m_maximumRuns;
    std::size_t m_maximumPixels;
    std::size_t m_pixels = 0;
    std::size_t m_rasterised = 0;
    Entries m_runs;  // most recent first
    std::unordered_map<Key, Entries::iterator, KeyHash> m_index;
    /// The sizes each text (pixel size 0 in the key) was asked for lately, by GetSettling (the
    /// same text may show at several sizes at once).
    std::unordered_map<Key, std::vector<Asked>, KeyHash> m_asked;
    std::uint64_t m_frame = 1;
    std::size_t m_unsettled = 0;
};

}  // namespace engine::sdl
