#pragma once

#include <memory>

namespace engine {

/// Glyph measures that text layout needs. The renderer provides the real font;
/// headless runs and tests without one use FixedFont.
class Font {
public:
    virtual ~Font() = default;
    /// Horizontal advance of one character at the given pixel size.
    virtual float Advance(char32_t codepoint, float size, bool bold) const = 0;
    /// Distance between two baselines.
    virtual float LineHeight(float size) const = 0;
    /// Height above the baseline.
    virtual float Ascent(float size) const = 0;

    /// The font text uses when it names none: the renderer's, or a FixedFont.
    static std::shared_ptr<const Font> Default();
    static void SetDefault(std::shared_ptr<const Font> font);
};

/// Predictable measures: Latin characters half the size wide, wide (CJK) characters
/// the full size; lines 1.2 × size apart.
class FixedFont final : public Font {
public:
    float Advance(char32_t codepoint, float size, bool bold) const override;
    float LineHeight(float size) const override { return size * 1.2f; }
    float Ascent(float size) const override { return size * 0.9f; }
};

}  // namespace engine
