#pragma once

#include <string>

namespace artgen {

inline constexpr int kLogoWidth = 1200;
inline constexpr int kLogoHeight = 500;
inline constexpr int kStudioMarkSize = 256;

/// Her face in a round badge and the name "Velkie" in bubble letters, on transparency.
std::string Logo();
/// The studio's mark: a star over a crescent in a rounded square.
std::string StudioMark();

}  // namespace artgen
