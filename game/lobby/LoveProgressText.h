#pragma once

#include <string>

namespace ScenesScripts::Lobby {

/// "{0}/100" with the affection score × 100 in its shortest float text: 0.35 → "35/100",
/// 0.125 → "12.5/100", 0 → "0/100".
std::string LoveProgressText(float loveLevel);

/// The shortest text that reads back to the same 32-bit float, without an exponent
/// ("35", "12.5", "0"); "NaN", "Infinity" and "-Infinity" for values that are not numbers.
std::string ShortestFloatText(float value);

}  // namespace ScenesScripts::Lobby
