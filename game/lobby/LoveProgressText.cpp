#include "game/lobby/LoveProgressText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ScenesScripts::Lobby {

std::string ShortestFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Fixed notation of a float needs at most 39 digits before the point and 45 after it.
    std::array<char, 128> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc()) return std::to_string(value);
    return std::string(buffer.data(), end);
}

std::string LoveProgressText(float loveLevel) {
    // The product is taken in float, as the display has always shown it: 0.35f × 100 is 35.
    const float percent = loveLevel * 100.0f;
    return ShortestFloatText(percent) + "/100";
}

}  // namespace ScenesScripts::Lobby
