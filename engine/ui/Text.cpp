/*
 * Parses a rich-text string, lays it out inside the rectangle, and turns the result into draw
 * commands and caret positions. Setters that affect the shape of the text drop the cached results,
 * which are rebuilt on the next request. The parsed characters and the placed characters share one
 * index, so drawing and caret lookup read both side by side. Layout coordinates run down from the
 * top left corner of the rectangle, while local positions run up, hence the repeated subtraction
 * from yMax.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMath.h"

namespace engine {

Text::Text() { SetColor({0.196f, 0.196f, 0.196f, 1}); }

// Has to run after a change to anything Settings() or the parser reads, because the caches do not
// compare those inputs themselves. Rectangle size and font are checked separately on each request.
void Text::Changed() {
    m_parsedValid = false;
    m_layoutValid = false;
    m_preferredWidthValid = false;
    m_preferredHeightValid = false;
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Changed();
}

// The fallback is looked up on every call, which is why the caches also compare the font they were
// built with.
std::shared_ptr<const Font> Text::font() const { return m_font ? m_font : Font::Default(); }

void Text::SetFont(std::shared_ptr<const Font> font) {
    m_font = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == m_fontSize) return;
    m_fontSize = std::max(0, size);
    Changed();
}
void Text::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    Changed();
}
void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    Changed();
}
void Text::SetSupportRichText(bool richText) {
    if (richText == m_richText) return;
    m_richText = richText;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_horizontalOverflow = mode;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_verticalOverflow = mode;
    Changed();
}
void Text::SetResizeTextForBestFit(bool bestFit) {
    m_bestFit = bestFit;
    Changed();
}
void Text::SetResizeTextSizes(int minSize, int maxSize) {
    m_bestFitMin = std::max(1, minSize);
    m_bestFitMax = std::max(m_bestFitMin, maxSize);
    Changed();
}

// Leaves the caches alone: the limit is applied only while drawing, so typing text out costs no
// new layout.
void Text::SetMaxVisibleCharacters(int count) { m_maxVisible = count; }

const RichText& Text::parsed() const {
    if (!m_parsedValid) {
        m_parsed = ParseRichText(m_text, m_richText);
        m_parsedValid = true;
    }
    return m_parsed;
}

int Text::visibleCharacterCount() const { return static_cast<int>(parsed().chars.size()); }

std::string Text::shownText() const {
    std::string out;
    for (const RichChar& c : parsed().chars) AppendUtf8(out, c.codepoint);
    return out;
}

// The font is left for the caller to fill in, since the caller must also keep it alive during the
// layout.
TextLayoutSettings Text::Settings(Vector2 extents, float sizeScale) const {
    TextLayoutSettings settings;
    settings.fontSize = static_cast<float>(m_fontSize);
    settings.sizeScale = sizeScale;
    settings.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    settings.lineSpacing = m_lineSpacing;
    settings.alignment = m_alignment;
    settings.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    settings.truncate = m_verticalOverflow == VerticalWrapMode::Truncate;
    settings.extents = extents;
    return settings;
}

const TextLayout& Text::layout() {
    const Vector2 extents = rectTransform().rect().size();
    const std::shared_ptr<const Font> measures = font();
    // Covers the inputs that can change without a call to Changed(): a resized rectangle or a
    // different default font.
    if (m_layoutValid && extents == m_layoutExtents && measures.get() == m_layoutFont) return m_layout;
    m_layoutExtents = extents;
    m_layoutFont = measures.get();
    m_layoutValid = true;
    m_layoutScale = 1;
    // Tries whole sizes downwards and stops at the first that fits. With a font size of 20 and
    // limits of 10 and 40, the scale goes from 2 down to 0.5, and stays at 0.5 if nothing fits. A
    // font size of 0 is skipped because the scale divides by it.
    if (m_bestFit && m_fontSize > 0) {
        for (int size = m_bestFitMax; size >= m_bestFitMin; --size) {
            m_layoutScale = static_cast<float>(size) / static_cast<float>(m_fontSize);
            TextLayoutSettings trial = Settings(extents, m_layoutScale);
            trial.font = measures.get();
            // Truncation would hide the overflow this trial has to measure.
            trial.truncate = false;
            const TextLayout fit = LayOutText(parsed(), trial);
            // Wrapped text is judged by height alone. The small tolerance keeps float rounding
            // from rejecting an exact fit.
            const bool fitsWidth = trial.wrap || fit.width <= extents.x + 1e-3f;
            if (fit.height <= extents.y + 1e-3f && fitsWidth) break;
        }
    }
    TextLayoutSettings settings = Settings(extents, m_layoutScale);
    settings.font = measures.get();
    m_layout = LayOutText(parsed(), settings);
    return m_layout;
}

float Text::resolvedFontSize() {
    // Called for its side effect: it brings m_layoutScale up to date.
    layout();
    return static_cast<float>(m_fontSize) * m_layoutScale;
}

float Text::preferredWidth() const {
    const std::shared_ptr<const Font> measures = font();
    if (!m_preferredWidthValid || m_preferredFont != measures.get()) {
        // Both preferred sizes share m_preferredFont. Once it is overwritten here, the height
        // could no longer tell that it was measured with the old font, so it is invalidated now.
        if (m_preferredFont != measures.get()) m_preferredHeightValid = false;
        m_preferredFont = measures.get();
        // Measured at scale 1, so best fit does not influence the preferred size.
        TextLayoutSettings settings = Settings({0, 0}, 1);
        settings.font = measures.get();
        settings.wrap = false;
        settings.truncate = false;
        m_preferredWidth = LayOutText(parsed(), settings).width;
        m_preferredWidthValid = true;
    }
    return m_preferredWidth;
}

float Text::preferredHeight() const {
    const std::shared_ptr<const Font> measures = font();
    // The height depends on how lines wrap at the current width, so the width must be settled
    // before this is asked.
    const float width = rectTransform().rect().width;
    if (!m_preferredHeightValid || m_preferredHeightFor != width || m_preferredFont != measures.get()) {
        if (m_preferredFont != measures.get()) m_preferredWidthValid = false;
        m_preferredFont = measures.get();
        TextLayoutSettings settings = Settings({width, 0}, 1);
        settings.font = measures.get();
        settings.truncate = false;
        m_preferredHeight = LayOutText(parsed(), settings).height;
        m_preferredHeightFor = width;
        m_preferredHeightValid = true;
    }
    return m_preferredHeight;
}

Vector2 Text::CaretPosition(int index, float* lineHeight) {
    const TextLayout& l = layout();
    const Rect rect = rectTransform().rect();
    const int count = static_cast<int>(l.chars.size());
    // An index equal to the count is valid and means the caret after the last character.
    index = std::clamp(index, 0, count);
    float x = 0;
    const TextLine* line = nullptr;
    // A negative line marks a character that was not placed on a line; it is handled like the end
    // of the text.
    if (index < count && l.chars[static_cast<std::size_t>(index)].line >= 0) {
        const PlacedChar& c = l.chars[static_cast<std::size_t>(index)];
        x = c.x;
        line = &l.lines[static_cast<std::size_t>(c.line)];
    } else if (!l.lines.empty()) {
        line = &l.lines.back();
        x = line->left;
        // Ends just behind the last character before the index. For a line holding characters 5 to
        // 7 and index 8, that is the right edge of character 7; an empty line leaves the caret at
        // its left edge.
        for (int i = line->begin; i < line->end && i < index; ++i) {
            const PlacedChar& c = l.chars[static_cast<std::size_t>(i)];
            x = c.x + c.advance;
        }
    }
    // Without lines the caret stands in the top left corner, with the height of the plain font
    // size.
    if (!line) {
        if (lineHeight) *lineHeight = font()->LineHeight(static_cast<float>(m_fontSize));
        return {rect.xMin(), rect.yMax()};
    }
    if (lineHeight) *lineHeight = line->height;
    return {rect.xMin() + x, rect.yMax() - line->top};
}

int Text::CaretIndexAt(Vector2 local) {
    const TextLayout& l = layout();
    const Rect rect = rectTransform().rect();
    if (l.lines.empty()) return 0;
    const float x = local.x - rect.xMin(), y = rect.yMax() - local.y;
    std::size_t lineIndex = 0;
    // A point above the text falls to the first line and one below it to the last.
    while (lineIndex + 1 < l.lines.size() && y >= l.lines[lineIndex].top + l.lines[lineIndex].height)
        ++lineIndex;
    const TextLine& line = l.lines[lineIndex];
    const RichText& text = parsed();
    for (int i = line.begin; i < line.end; ++i) {
        const PlacedChar& c = l.chars[static_cast<std::size_t>(i)];
        // Stops before the line break, since the index after it would put the caret on the next
        // line.
        if (text.chars[static_cast<std::size_t>(i)].codepoint == '\n') return i;
        // The middle of the character decides. For one at x = 10 with an advance of 8, 13 gives
        // the index before it and 14 moves on.
        if (x < c.x + c.advance / 2) return i;
    }
    return line.end;
}

// Gathers neighbouring characters of equal line, size, weight and colour into a run and emits one
// command per run.
void Text::AppendDrawCommands(DrawList& list, const GraphicDrawContext& context) {
    const TextLayout& l = layout();
    const RichText& text = parsed();
    const Rect rect = rectTransform().rect();
    const std::shared_ptr<const Font> measures = font();
    const float scale = context.matrix.axisY.Magnitude();
    const int count = static_cast<int>(l.chars.size());
    const int limit = m_maxVisible < 0 ? count : std::min(m_maxVisible, count);
    const Color base = color();

    auto colorOf = [&](const RichChar& c) {
        const RichStyle& style = text.styles[c.style];
        if (!style.color) return base;
        // A tag replaces the label's colour but is multiplied with its alpha, so fading the label
        // fades tagged text too: 0.5 and 0.5 give 0.25.
        return Color{style.color->r, style.color->g, style.color->b, style.color->a * base.a};
    };

    int runStart = -1;
    std::string runText;
    bool runVisible = false;
    auto flush = [&](int end) {
        if (runStart < 0) return;
        if (runVisible) {
            const PlacedChar& first = l.chars[static_cast<std::size_t>(runStart)];
            const TextLine& line = l.lines[static_cast<std::size_t>(first.line)];
            // The origin is the top of the run, its own ascent above the shared baseline, so
            // different sizes on a line stay aligned. With yMax 50, baseline 12 and ascent 11 it
            // lies at 49.
            const Vector2 local{rect.xMin() + first.x,
                                rect.yMax() - (line.baseline - measures->Ascent(first.size))};
            DrawCommand command;
            command.kind = DrawCommand::Kind::Text;
            command.clip = context.clip;
            command.text = std::move(runText);
            command.origin = context.matrix.Apply(local);
            command.fontSize = first.size * scale;
            command.bold = first.bold;
            command.color = Multiply(colorOf(text.chars[static_cast<std::size_t>(runStart)]), context.tint);
            list.Add(std::move(command));
        }
        (void)end;
        runStart = -1;
        // The string may have been moved from above, so it is cleared before reuse.
        runText.clear();
        runVisible = false;
    };

    for (int i = 0; i < limit; ++i) {
        const PlacedChar& c = l.chars[static_cast<std::size_t>(i)];
        if (!c.drawn) {
            flush(i);
            continue;
        }
        const RichChar& source = text.chars[static_cast<std::size_t>(i)];
        if (runStart >= 0) {
            const PlacedChar& first = l.chars[static_cast<std::size_t>(runStart)];
            const RichChar& firstSource = text.chars[static_cast<std::size_t>(runStart)];
            const bool same = first.line == c.line && first.size == c.size && first.bold == c.bold &&
                              colorOf(firstSource) == colorOf(source);
            if (!same) flush(i);
        }
        if (runStart < 0) runStart = i;
        AppendUtf8(runText, source.codepoint);
        // A run of only spaces and tabs produces no command.
        if (source.codepoint != ' ' && source.codepoint != '\t') runVisible = true;
    }
    // The last run has no following character to end it.
    flush(limit);
}

std::optional<Rect> Text::LocalDrawBounds() const {
    // Overflow in either direction is enough to make the rectangle useless as a bound.
    if (m_horizontalOverflow == HorizontalWrapMode::Overflow ||
        m_verticalOverflow == VerticalWrapMode::Overflow) {
        return std::nullopt;
    }
    return Graphic::LocalDrawBounds();
}

}  // namespace engine
