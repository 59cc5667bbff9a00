#include "engine/text/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

bool BreaksAnywhere(char32_t c) {
    // Chinese, Japanese and Korean text has no spaces: a line may end before or after any of these.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0x3000 && c <= 0x303F);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Line-breaking rules of Chinese and Japanese typesetting: closing punctuation never starts a
// line and opening brackets never end one; the character beside them moves along instead.
constexpr std::u32string_view kNeverStartLine = U"，。！？、；：）」』”’》〉】〕］｝…〜～·・％〗,.!?;:)]}";
constexpr std::u32string_view kNeverEndLine = U"（「『“‘《〈【〔［｛〖([{";

bool NeverStartsLine(char32_t c) { return kNeverStartLine.find(c) != std::u32string_view::npos; }
bool NeverEndsLine(char32_t c) { return kNeverEndLine.find(c) != std::u32string_view::npos; }

/// Whether a line may end between `before` and `after`.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (NeverStartsLine(after) || NeverEndsLine(before)) return false;
    if (IsSpace(before)) return true;
    if (IsSpace(after)) return false;  // the break comes after the space, which hangs
    // Quotes, dashes and the ellipsis break like the text beside them, so that "——" and "……"
    // stay whole and an English "don’t" keeps its apostrophe.
    return BreaksAnywhere(before) || BreaksAnywhere(after);
}

struct Breaker {
    const RichText& text;
    std::vector<PlacedChar>& chars;
    float maxWidth;
    bool wrap;
    std::vector<std::pair<int, int>> lines;  // [begin, end)

    char32_t At(int i) const { return text.chars[static_cast<std::size_t>(i)].codepoint; }

    /// A run without any allowed break is cut where the box ends, moved back past the
    /// characters that must not be left at either side of the cut, as long as one stays.
    int ForcedEnd(int lineStart, int overflow) const {
        for (int end = overflow; end > lineStart + 1; --end) {
            if (!NeverStartsLine(At(end)) && !NeverEndsLine(At(end - 1))) return end;
        }
        return overflow;
    }

    void Paragraph(int begin, int end) {
        int lineStart = begin;
        while (true) {
            float width = 0;
            int breakAfter = -1;  // the line may end after this character
            int j = lineStart;
            for (; j < end; ++j) {
                const char32_t c = At(j);
                const float advance = chars[static_cast<std::size_t>(j)].advance;
                if (c == '\n') continue;
                if (j > lineStart && MayBreakBetween(At(j - 1), c)) breakAfter = j - 1;
                if (IsSpace(c)) {
                    width += advance;
                    continue;
                }
                if (wrap && j > lineStart && width + advance > maxWidth + 1e-4f) break;
                width += advance;
            }
            if (j >= end) {
                lines.emplace_back(lineStart, end);
                return;
            }
            // Spaces after the last character that fits hang at the end of the line.
            int lineEnd = breakAfter >= lineStart ? breakAfter + 1 : ForcedEnd(lineStart, j);
            while (lineEnd < end && IsSpace(At(lineEnd))) ++lineEnd;
            lines.emplace_back(lineStart, lineEnd);
            lineStart = lineEnd;
            if (lineStart >= end) return;
        }
    }
};

}  // namespace

TextLayout LayOutText(const RichText& text, const TextLayoutSettings& settings) {
    TextLayout layout;
    const Font& font = *settings.font;
    const float baseSize = settings.fontSize * settings.sizeScale;
    layout.chars.resize(text.chars.size());
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        const RichChar& c = text.chars[i];
        const RichStyle& style = text.styles[c.style];
        PlacedChar& placed = layout.chars[i];
        placed.size = style.size ? *style.size * settings.sizeScale : baseSize;
        placed.bold = style.bold || settings.bold;
        placed.advance = c.codepoint == '\n' ? 0 : font.Advance(c.codepoint, placed.size, placed.bold);
    }

    Breaker breaker{text, layout.chars, settings.extents.x, settings.wrap && settings.extents.x > 0, {}};
    const int count = static_cast<int>(text.chars.size());
    int paragraphStart = 0;
    for (int i = 0; i <= count; ++i) {
        if (i == count || text.chars[static_cast<std::size_t>(i)].codepoint == '\n') {
            // The line break itself ends its line.
            breaker.Paragraph(paragraphStart, i == count ? count : i + 1);
            paragraphStart = i + 1;
        }
    }

    float top = 0;
    std::vector<TextLine> all;
    for (const auto& [begin, end] : breaker.lines) {
        TextLine line;
        line.begin = begin;
        line.end = end;
        float lineHeight = 0, ascent = 0, x = 0, visibleWidth = 0;
        for (int i = begin; i < end; ++i) {
            const PlacedChar& c = layout.chars[static_cast<std::size_t>(i)];
            const char32_t codepoint = text.chars[static_cast<std::size_t>(i)].codepoint;
            if (codepoint == '\n') continue;
            lineHeight = std::max(lineHeight, font.LineHeight(c.size));
            ascent = std::max(ascent, font.Ascent(c.size));
            x += c.advance;
            if (codepoint != ' ' && codepoint != '\t') visibleWidth = x;
        }
        if (lineHeight == 0) {
            lineHeight = font.LineHeight(baseSize);
            ascent = font.Ascent(baseSize);
        }
        line.width = visibleWidth;
        line.top = top;
        line.height = lineHeight * settings.lineSpacing;
        line.baseline = top + ascent;
        top += line.height;
        all.push_back(line);
    }

    std::size_t shown = all.size();
    if (settings.truncate) {
        shown = 0;
        while (shown < all.size() && all[shown].top + all[shown].height <= settings.extents.y + 1e-3f)
            ++shown;
    }
    all.resize(shown);
    const float shownHeight = all.empty() ? 0 : all.back().top + all.back().height;
    const float offsetY = (settings.extents.y - shownHeight) * VerticalFraction(settings.alignment);

    for (std::size_t l = 0; l < all.size(); ++l) {
        TextLine& line = all[l];
        line.top += offsetY;
        line.baseline += offsetY;
        float x = (settings.extents.x - line.width) * HorizontalFraction(settings.alignment);
        line.left = x;
        for (int i = line.begin; i < line.end; ++i) {
            PlacedChar& c = layout.chars[static_cast<std::size_t>(i)];
            c.line = static_cast<int>(l);
            c.x = x;
            x += c.advance;
            c.drawn = text.chars[static_cast<std::size_t>(i)].codepoint != '\n';
        }
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = shownHeight;
    layout.lines = std::move(all);
    return layout;
}

}  // namespace engine
