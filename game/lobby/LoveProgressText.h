#pragma once

#include <string>

namespace ScenesScripts::Lobby {

/// "{0}/100" with the affection score × 100: 0.35 → "35/100", 0.125 → "12.5/100", 0 → "0/100".
std::string LoveProgressText(float loveLevel);

/// The value × 100, written as the shortest decimal text of the value with its point moved
/// two places: what a person reads, without the noise of a float product (0.3f × 100 is
/// 30.000002 in float, shown "30"). No exponent; "NaN", "Infinity", "-Infinity" for values
/// that are not numbers.
std::string HundredfoldText(float value);

}  // namespace ScenesScripts::Lobby
