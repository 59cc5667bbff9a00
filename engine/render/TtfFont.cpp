/*
 * Measures and draws text through SDL_ttf from a small cache of opened faces. The sized measures
 * round their size with PixelSize and go to Faces, which locks its mutex, finds or opens the face
 * for that size and weight, and remembers the advances it has looked up. Rasterise moves its pen
 * by those same advances, so a drawn run matches its measured width.
 */
#include "engine/render/TtfFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/sdl/FontFaces.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Control characters (line breaks, tabs) are layout's business: they show nothing here.
bool IsControl(char32_t codepoint) { return codepoint < 0x20 || codepoint == 0x7F; }

}  // namespace

// ---- faces ------------------------------------------------------------------

TtfFont::Faces::Faces(const FontFile& file) : m_file(file) {
    // Opening once here reports a bad file at construction, not at the first text.
    Open(16, false);
}

// Returns the face for a size and weight, opening it on a miss. The list runs from most to least
// recently used: a hit moves to the front, and growth past kMaximumFaces drops the last. The
// reference is good only until a later call evicts that face, so the measuring and drawing methods
// hold the mutex for as long as they use it.
TtfFont::Faces::Face& TtfFont::Faces::Open(int pixelSize, bool bold) {
    // Bold takes the low bit: 16 pixels gives 32 plain and 33 bold, so no two pairs share a key.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    for (auto it = m_faces.begin(); it != m_faces.end(); ++it) {
        if (it->first == key) {
            m_faces.splice(m_faces.begin(), m_faces, it);
            return m_faces.front().second;
        }
    }
    // At the library's 72 dots per inch a point is a pixel: the size is the em height.
    sdl::FontPtr font(TTF_OpenFontIndex(m_file.path.c_str(), pixelSize, m_file.index));
    if (!font) throw sdl::Failure("Cannot open font '" + m_file.path.string() + "'");
    // Kerning would move glyphs away from the plain sum of advances that layout works with.
    TTF_SetFontKerning(font.get(), 0);
    if (bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    m_faces.emplace_front(key, Face{std::move(font), {}});
    if (m_faces.size() > kMaximumFaces) m_faces.pop_back();
    return m_faces.front().second;
}

// Failures are cached as well: a control character or a glyph without metrics is stored as 0 and
// not asked for again in this face.
int TtfFont::Faces::AdvanceIn(Face& face, char32_t codepoint) {
    const auto found = face.advances.find(codepoint);
    if (found != face.advances.end()) return found->second;
    int advance = 0;
    if (IsControl(codepoint) ||
        TTF_GlyphMetrics32(face.font.get(), codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        advance = 0;
    }
    face.advances.emplace(codepoint, advance);
    return advance;
}

int TtfFont::Faces::Advance(char32_t codepoint, int pixelSize, bool bold) {
    std::lock_guard lock(m_mutex);
    return AdvanceIn(Open(pixelSize, bold), codepoint);
}

int TtfFont::Faces::Ascent(int pixelSize) {
    std::lock_guard lock(m_mutex);
    return TTF_FontAscent(Open(pixelSize, false).font.get());
}

int TtfFont::Faces::LineSkip(int pixelSize) {
    std::lock_guard lock(m_mutex);
    return TTF_FontLineSkip(Open(pixelSize, false).font.get());
}

bool TtfFont::Faces::HasGlyph(char32_t codepoint) {
    std::lock_guard lock(m_mutex);
    return TTF_GlyphIsProvided32(Open(16, false).font.get(), codepoint) != 0;
}

// Works in two passes: the first renders each glyph and finds the run's extent, the second blits
// the glyphs into one surface of that size. The result carries the offset of the surface's left
// edge from the starting pen position, which is zero or negative. A run that yields no glyph
// images gives an empty result.
RasterisedRun TtfFont::Faces::Rasterise(std::string_view utf8, int pixelSize, bool bold) {
    std::lock_guard lock(m_mutex);
    Face& face = Open(pixelSize, bold);
    TTF_Font* font = face.font.get();

    struct Placed {
        sdl::SurfacePtr glyph;
        int x;
    };
    std::vector<Placed> glyphs;
    int pen = 0, left = 0, right = 0, height = TTF_FontHeight(font);
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t codepoint = NextCodepoint(utf8, at);
        if (IsControl(codepoint)) continue;
        const int advance = AdvanceIn(face, codepoint);
        int minX = 0;
        TTF_GlyphMetrics32(font, codepoint, &minX, nullptr, nullptr, nullptr, nullptr);
        sdl::SurfacePtr glyph(TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}));
        // A glyph that cannot be rendered is left out, yet the pen still moves by its advance.
        if (glyph) {
            // A glyph drawn alone starts at its left ink when that lies left of the pen.
            const int x = pen + std::min(0, minX);
            // If the first glyph's ink starts 2 pixels left of the pen, x and left are both -2;
            // the blit at x - left lands at 0 and the caller gets -2.
            left = std::min(left, x);
            right = std::max(right, x + glyph->w);
            height = std::max(height, glyph->h);
            glyphs.push_back({std::move(glyph), x});
        }
        pen += advance;
    }
    if (glyphs.empty() || right <= left) return {};

    sdl::SurfacePtr run(
        SDL_CreateRGBSurfaceWithFormat(0, right - left, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!run) throw sdl::Failure("Cannot make a surface for text");
    // White with no coverage, so blending glyph edges into it never darkens them.
    SDL_FillRect(run.get(), nullptr, SDL_MapRGBA(run->format, 255, 255, 255, 0));
    for (Placed& placed : glyphs) {
        // Glyph boxes can overlap, and a plain copy would wipe earlier ink with the next glyph's
        // transparent margin.
        SDL_SetSurfaceBlendMode(placed.glyph.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect target{placed.x - left, 0, placed.glyph->w, placed.glyph->h};
        SDL_BlitSurface(placed.glyph.get(), nullptr, run.get(), &target);
    }
    return {std::move(run), left};
}

// ---- font -------------------------------------------------------------------

TtfFont::TtfFont(FontFile file) : m_file(std::move(file)), m_faces(std::make_unique<Faces>(m_file)) {}

// Defined here because the unique_ptr needs the complete Faces type to delete it, and the header
// only declares that class.
TtfFont::~TtfFont() = default;

std::shared_ptr<TtfFont> TtfFont::OpenInterfaceFont() {
    return std::make_shared<TtfFont>(LocateInterfaceFont());
}

int TtfFont::PixelSize(float size) {
    if (!(size >= 1)) return 1;  // also NaN
    // Capped before rounding: 12.5 becomes 13, and infinity becomes 1000.
    return static_cast<int>(std::lround(std::min(size, 1000.0f)));
}

float TtfFont::Advance(char32_t codepoint, float size, bool bold) const {
    return static_cast<float>(m_faces->Advance(codepoint, PixelSize(size), bold));
}

float TtfFont::LineHeight(float size) const { return static_cast<float>(m_faces->LineSkip(PixelSize(size))); }

float TtfFont::Ascent(float size) const { return static_cast<float>(m_faces->Ascent(PixelSize(size))); }

float TtfFont::MeasureWidth(std::string_view utf8, float size, bool bold) const {
    float width = 0;
    for (std::size_t at = 0; at < utf8.size();) width += Advance(NextCodepoint(utf8, at), size, bold);
    return width;
}

bool TtfFont::HasGlyph(char32_t codepoint) const { return m_faces->HasGlyph(codepoint); }

}  // namespace engine
