/*
 * Finds the time tags in a lyric line and turns a tag's content into seconds. TimeTagContents
 * looks only at which characters stand between the brackets, so its results may still be no time;
 * ReadTagTime then checks fields and ranges. The contents are views into the caller's line and
 * must not outlive it.
 */
#include "game/focus/LrcTimeTag.h"

#include <cstdint>

namespace ScenesScripts::FocusClock {

namespace {

bool TagCharacter(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ':'; }

// A field of one or two digits, at most `most`.
std::optional<std::int64_t> Field(std::string_view digits, std::int64_t most) {
    // Also bounds the value at 99 before the range check, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > most) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string_view> TimeTagContents(std::string_view line) {
    std::vector<std::string_view> contents;
    std::size_t at = 0;
    while ((at = line.find('[', at)) != std::string_view::npos) {
        std::size_t end = at + 1;
        while (end < line.size() && TagCharacter(line[end])) ++end;
        if (end < line.size() && line[end] == ']') {
            // "[]" gives an empty content here, which ReadTagTime refuses.
            contents.push_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            // Not a tag here; a tag may still begin at a later "[" (the run holds none).
            at = end;
        }
    }
    return contents;
}

std::optional<double> ReadTagTime(std::string_view content) {
    // Times are summed in whole ticks and divided once at the end, so "01:00.5" and "01:00.50"
    // give the same double and count as the same key in a map.
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // The hour is always the "00:" put in front, so the content holds minutes, then seconds.
    const std::size_t colon = content.find(':');
    // Without a colon the length is npos, which takes the whole content as minutes.
    const std::string_view minutesText = content.substr(0, colon);
    std::string_view secondsText;
    if (colon != std::string_view::npos) {
        secondsText = content.substr(colon + 1);
        if (secondsText.find(':') != std::string_view::npos) return std::nullopt;
    }
    const auto minutes = Field(minutesText, 59);
    if (!minutes) return std::nullopt;
    std::int64_t ticks = *minutes * 60 * kTicksPerSecond;
    if (colon == std::string_view::npos) return static_cast<double>(ticks) / kTicksPerSecond;

    const std::size_t dot = secondsText.find('.');
    const auto seconds = Field(secondsText.substr(0, dot), 59);
    if (!seconds) return std::nullopt;
    ticks += *seconds * kTicksPerSecond;
    if (dot != std::string_view::npos) {
        const std::string_view fraction = secondsText.substr(dot + 1);
        if (fraction.empty() || fraction.size() > 7) return std::nullopt;
        std::int64_t scale = kTicksPerSecond;
        for (char c : fraction) {
            if (c < '0' || c > '9') return std::nullopt;
            // The first digit weighs 1,000,000 ticks, so ".50" adds 5,000,000; the limit of seven
            // digits keeps the scale from falling below 1.
            scale /= 10;
            ticks += (c - '0') * scale;
        }
    }
    return static_cast<double>(ticks) / kTicksPerSecond;
}

}  // namespace ScenesScripts::FocusClock
