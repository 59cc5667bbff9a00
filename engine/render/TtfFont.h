#pragma once

#include <memory>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/FontLocator.h"

namespace engine {

/// Glyph measures and drawing from a TrueType font (SDL_ttf). Text of a given size is
/// drawn at the nearest whole pixel size (1 … 1000); every measure reports that size, and
/// the renderer places each glyph at the pen positions these advances give (no kerning),
/// so layout and drawing agree to the pixel. Bold is the font's emboldened style. Control
/// characters (line breaks, tabs) have no width and show nothing. Safe to use from any thread.
class TtfFont final : public Font {
public:
    /// Raises EngineError when the file is not a font SDL_ttf can open.
    explicit TtfFont(FontFile file);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    /// The font LocateInterfaceFont finds.
    static std::shared_ptr<TtfFont> OpenInterfaceFont();

    float Advance(char32_t codepoint, float size, bool bold) const override;
    float LineHeight(float size) const override;
    float Ascent(float size) const override;

    /// The pen advance of a whole UTF-8 run (the sum of its characters' advances).
    float MeasureWidth(std::string_view utf8, float size, bool bold) const;
    /// True when the font has a glyph of its own for the character.
    bool HasGlyph(char32_t codepoint) const;

    const FontFile& file() const { return m_file; }
    static int PixelSize(float size);

    /// Renderer-side access to the opened faces (declared in engine/render/sdl/FontFaces.h).
    class Faces;
    Faces& faces() const { return *m_faces; }

private:
    FontFile m_file;
    std::unique_ptr<Faces> m_faces;
};

}  // namespace engine
