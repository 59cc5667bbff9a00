#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAnchor.h"

namespace engine {

struct TextLayoutSettings {
    const Font* font = nullptr;  ///< required
    float fontSize = 14;         ///< canvas units, for characters without <size>
    float sizeScale = 1;         ///< multiplies every size (best fit)
    bool bold = false;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       ///< break lines at the box width (a width ≤ 0 never breaks)
    bool truncate = false;  ///< leave out lines that do not fit the box height
    Vector2 extents;        ///< the box: width and height in canvas units
};

/// Where one shown character landed. x is from the box's left edge; the line gives y.
struct PlacedChar {
    int line = -1;  ///< -1: on a line left out by truncation
    float x = 0;
    float advance = 0;
    float size = 0;
    bool bold = false;
    bool drawn = false;  ///< false for line breaks and truncated lines
};

/// One line; top and baseline measured down from the box's top edge.
struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;
    float left = 0;          ///< x of the first character (alignment)
    float width = 0;         ///< without trailing spaces
    int begin = 0, end = 0;  ///< characters [begin, end)
};

struct TextLayout {
    std::vector<PlacedChar> chars;  ///< one per RichText character
    std::vector<TextLine> lines;    ///< the lines shown
    float width = 0;                ///< the widest line
    float height = 0;               ///< all lines shown
};

/// Breaks the text into lines (at spaces, and around wide CJK characters; a word longer
/// than the box breaks where it must) and places every character. No line starts with
/// closing punctuation ("，。！？」…") nor ends with an opening bracket ("（「“《"): the
/// character beside it moves to the next line with it.
TextLayout LayOutText(const RichText& text, const TextLayoutSettings& settings);

}  // namespace engine
