#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Relative luminance of a colour's red, green and blue (sRGB, alpha ignored), 0 for black to 1 for
/// white, as the WCAG contrast formula defines it.
float RelativeLuminance(Color color);

/// The WCAG contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white). Text
/// needs 4.5 to be read easily, large titles 3.
float ContrastRatio(Color a, Color b);

/// `top` painted over `bottom` by its alpha (source over).
Color Composite(Color top, Color bottom);

/// `color` scaled towards black in small steps until it reaches `ratio` on the opaque `background`;
/// black when no shade of it does.
Color DarkenToContrast(Color color, Color background, float ratio);

}  // namespace engine
