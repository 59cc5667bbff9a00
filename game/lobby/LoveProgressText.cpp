/*
 * Multiplies by 100 through text: to_chars gives the digits and a power of ten, the power is
 * raised by two, and the decimal point is put back by one of three cases.
 */
#include "game/lobby/LoveProgressText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ScenesScripts::Lobby {

std::string HundredfoldText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that read back to the same float, as d.ddde±x.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    if (error != std::errc()) return std::to_string(value * 100);
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 2;  // × 100
    const int count = static_cast<int>(digits.size());
    // Zero has one digit and exponent 2 here, so the next branch would write it as "000".
    if (digits == "0") return sign + "0";
    // No digits are left for a fraction: 1.0 has digits "1" and exponent 2, so two zeros follow,
    // giving "100".
    if (exponent >= count - 1)
        return sign + digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
    // The point falls inside the digits: 0.125 has digits "125" and exponent 1, so two stand
    // before it, giving "12.5".
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        return sign + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    // Below one: 0.00025 has digits "25" and exponent -2, so one zero follows the point, giving
    // "0.025".
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string LoveProgressText(float loveLevel) { return HundredfoldText(loveLevel) + "/100"; }

}  // namespace ScenesScripts::Lobby
