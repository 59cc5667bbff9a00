#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace GameManager {

enum class DateTimeKind { Unspecified, Utc, Local };

/// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00, with the zone it is
/// meant in. Kept in ticks because the save record's zero date lies outside the system clock's range.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    static DateTime FromUtc(std::chrono::system_clock::time_point time);
    /// Year, month, day, hour, minute, second (no fraction); raises SaveDataError for an invalid date.
    static DateTime FromParts(int year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                              unsigned second, DateTimeKind kind);

    bool operator==(const DateTime&) const = default;
};

/// "yyyy-MM-ddTHH:mm:ss", then up to seven fraction digits without trailing zeros, then "Z" for UTC or
/// the offset ("+08:00") for local time; unspecified times carry no zone.
std::string FormatIsoDateTime(const DateTime& time);

/// Reads the form above (fraction and zone optional; offsets "+08:00", "+0800" or "+08"). A time with an
/// offset becomes the device's local time. Raises SaveDataError for anything else.
DateTime ParseIsoDateTime(std::string_view text);

}  // namespace GameManager
