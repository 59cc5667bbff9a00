#pragma once

// Paints shared by every prop drawer.

#include <string_view>

#include "Palette.h"
#include "Svg.h"

namespace artgen {

/// Filled and outlined in the house ink.
inline Paint Inked(std::string_view fill, double width = 3) {
    return Paint::Outlined(fill, palette::kInk, width);
}

/// A bare ink line.
inline Paint InkLine(double width = 3) { return Paint::Stroke(palette::kInk, width); }

}  // namespace artgen
