#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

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
    };
    /// nullptr when the run shows nothing (empty text) or cannot be made (reported once).
    const Run* Get(const std::string& text, int pixelSize, bool bold);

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

    SDL_Renderer* m_renderer;
    const TtfFont& m_font;
    std::size_t m_maximumRuns;
    std::size_t m_maximumPixels;
    std::size_t m_pixels = 0;
    std::size_t m_rasterised = 0;
    Entries m_runs;  // most recent first
    std::unordered_map<Key, Entries::iterator, KeyHash> m_index;
};

}  // namespace engine::sdl
