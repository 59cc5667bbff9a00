#pragma once

#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A text label. The string may carry the rich-text tags <b>, <i>, <size=N> and
/// <color=#RRGGBB> / <color=#RRGGBBAA> (nested); tags are applied, never shown.
/// Sizes are canvas units. The text is laid out with the font's measures inside the
/// rectangle and drawn as text runs.
///
/// Typing: SetMaxVisibleCharacters(n) shows only the first n shown characters (tags do
/// not count and are never split); the layout stays that of the whole text, so nothing
/// moves while it types. visibleCharacterCount() is the number there is to show.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    /// The font measures used (Font::Default() unless set).
    std::shared_ptr<const Font> font() const;
    void SetFont(std::shared_ptr<const Font> font);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool richText);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Best fit: the largest size from max down to min at which the text fits the rectangle
    /// (tag sizes shrink in proportion).
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool bestFit);
    int resizeTextMinSize() const { return m_bestFitMin; }
    int resizeTextMaxSize() const { return m_bestFitMax; }
    void SetResizeTextSizes(int minSize, int maxSize);

    /// How many shown characters are drawn; negative: all.
    int maxVisibleCharacters() const { return m_maxVisible; }
    void SetMaxVisibleCharacters(int count);
    /// The number of shown characters of the text (tags excluded, spaces and line breaks included).
    int visibleCharacterCount() const;

    /// The text without its tags, as shown.
    std::string shownText() const;
    /// The size best fit chose, or fontSize.
    float resolvedFontSize();

    /// The layout inside the current rectangle (cached).
    const TextLayout& layout();
    const RichText& parsed() const;

    /// Local position (y up) of the top of the caret standing before shown character
    /// `index` (0 … visibleCharacterCount()), and the line height there.
    Vector2 CaretPosition(int index, float* lineHeight = nullptr);
    /// The caret index nearest to a local point.
    int CaretIndexAt(Vector2 local);

    // ILayoutElement: the width of the longest line unwrapped, and the height of the text
    // wrapped at the current width.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }

    void AppendDrawCommands(DrawList& list, const GraphicDrawContext& context) override;
    /// Its rectangle, unless lines may run over it.
    std::optional<Rect> LocalDrawBounds() const override;

protected:
    void OnPopulateMesh(VertexHelper&) override {}

private:
    TextLayoutSettings Settings(Vector2 extents, float sizeScale) const;
    void Changed();

    std::string m_text;
    std::shared_ptr<const Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    int m_bestFitMax = 40;
    int m_maxVisible = -1;

    mutable bool m_parsedValid = false;
    mutable RichText m_parsed;
    bool m_layoutValid = false;
    Vector2 m_layoutExtents;
    const Font* m_layoutFont = nullptr;
    TextLayout m_layout;
    float m_layoutScale = 1;
    mutable const Font* m_preferredFont = nullptr;
    mutable bool m_preferredWidthValid = false;
    mutable float m_preferredWidth = 0;
    mutable bool m_preferredHeightValid = false;
    mutable float m_preferredHeightFor = 0;
    mutable float m_preferredHeight = 0;
};

}  // namespace engine
