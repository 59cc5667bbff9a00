#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <cstdint>
#include <list>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/render/TtfFont.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine {

/// A run of text drawn white on transparent, to be tinted when drawn. Its left edge
/// is `offsetX` pixels from the run's origin (negative when the first glyph reaches
/// left of the pen); its top is the line's top.
struct RasterisedRun {
    sdl::SurfacePtr surface;
    int offsetX = 0;
};

/// The SDL_ttf faces of one font file, opened on demand per (pixel size, bold) and
/// kept in a small most-recently-used list; every call holds the lock.
class TtfFont::Faces {
public:
    Faces(const FontFile& file);

    int Advance(char32_t codepoint, int pixelSize, bool bold);
    int Ascent(int pixelSize);
    int LineSkip(int pixelSize);
    bool HasGlyph(char32_t codepoint);
    /// Null for a run without visible width (empty text).
    RasterisedRun Rasterise(std::string_view utf8, int pixelSize, bool bold);

private:
    struct Face {
        sdl::FontPtr font;
        std::unordered_map<char32_t, int> advances;
    };
    static constexpr std::size_t kMaximumFaces = 24;

    Face& Open(int pixelSize, bool bold);
    int AdvanceIn(Face& face, char32_t codepoint);

    sdl::TtfLibrary m_library;
    FontFile m_file;
    std::mutex m_mutex;
    std::list<std::pair<int, Face>> m_faces;  // most recent first; key: size * 2 + bold
};

}  // namespace engine
