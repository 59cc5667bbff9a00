#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Local-time formatting with date-time patterns:
///   "yyyy" year (four digits or more), "yy" / "y" year of the century;
///   "MM" "dd" "HH" "mm" "ss" two digits, "M" "d" "H" "m" "s" without leading zero;
///   "f" .. "fffffff" fractions of a second (truncated, 100 ns at most);
///   "zzz" offset from UTC ("+08:00"), "zz" ("+08"), "z" ("+8").
/// Text in single or double quotes and the character after a backslash are copied as they
/// stand, and so is any other character (':' and '/' included, whatever the locale).
/// Raises EngineError for a pattern it cannot honour: unterminated quotes, longer runs
/// ("MMM", "ffffffff") and the letters h, t, F, K and g, which other dialects use.
/// Example: FormatLocalTime(now, "yyyy-MM-dd HH:mm:ss-ffff").
/// Local means the process's time zone (TZ); a test that changes TZ must call tzset().
std::string FormatLocalTime(std::chrono::system_clock::time_point time, std::string_view pattern);

/// The same, in UTC.
std::string FormatUtcTime(std::chrono::system_clock::time_point time, std::string_view pattern);

/// Local time as 100-nanosecond ticks since 0001-01-01 00:00 (the local calendar's
/// date and time of day, without zone).
std::int64_t LocalTicks(std::chrono::system_clock::time_point time);

/// The platform's default date-time text of a local time, "yyyy/M/d H:mm:ss".
std::string DefaultLocalDateTimeText(std::chrono::system_clock::time_point time);

}  // namespace engine
