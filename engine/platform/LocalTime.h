#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Local-time formatting with date-time patterns: "yyyy" "MM" "dd" "HH" "mm" "ss",
/// "f".."fffffff" (fractions of a second, truncated), "zzz" (offset "+08:00");
/// text in single quotes and any other character are copied as they stand.
/// Example: Format(now, "yyyy-MM-dd HH:mm:ss-ffff").
std::string FormatLocalTime(std::chrono::system_clock::time_point time, std::string_view pattern);

/// The same, in UTC.
std::string FormatUtcTime(std::chrono::system_clock::time_point time, std::string_view pattern);

/// Local time as 100-nanosecond ticks since 0001-01-01 00:00 (the local calendar's
/// date and time of day, without zone).
std::int64_t LocalTicks(std::chrono::system_clock::time_point time);

/// The platform's default date-time text of a local time, "yyyy/M/d H:mm:ss".
std::string DefaultLocalDateTimeText(std::chrono::system_clock::time_point time);

}  // namespace engine
