#pragma once

#include <string>

namespace artgen {

inline constexpr int kIllustrationCount = 23;
inline constexpr int kIllustrationWidth = 1280;
inline constexpr int kIllustrationHeight = 640;

/// Loading-screen illustration `number` (1 … kIllustrationCount) as an SVG document.
/// Raises std::out_of_range for other numbers.
std::string Illustration(int number);

}  // namespace artgen
