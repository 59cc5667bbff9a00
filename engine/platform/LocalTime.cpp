/*
 * Renders a system-clock time as text by a pattern, or as 100-nanosecond ticks. Every public
 * function first goes through BreakDown, which splits the time into calendar fields, whole
 * seconds, a fraction and a UTC offset. Format then walks the pattern once, copying literals and
 * replacing runs of one letter with fields. Patterns it cannot render raise EngineError instead of
 * giving partial text.
 */
#include "engine/platform/LocalTime.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Errors.h"

namespace engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar, in 100-ns ticks.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

// One instant in both forms: parts holds the local or UTC fields for Format, while unixSeconds
// stays in UTC and needs offsetSeconds added to become local.
struct CalendarTime {
    std::tm parts{};
    std::int64_t unixSeconds = 0;
    std::int64_t ticksOfSecond = 0;  ///< 0 .. 9 999 999, always forward from the whole second
    long offsetSeconds = 0;          ///< local minus UTC
};

CalendarTime BreakDown(std::chrono::system_clock::time_point time, bool local) {
    // floor, not truncation: a time before 1970 still has a non-negative fraction of its second.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(time);
    CalendarTime calendar;
    calendar.unixSeconds = wholeSeconds.time_since_epoch().count();
    // A quarter second before 1970 gives unixSeconds -1 and 7,500,000 ticks, not 0 and a negative
    // fraction.
    calendar.ticksOfSecond = std::chrono::floor<Ticks>(time - wholeSeconds).count();
    const std::time_t seconds = static_cast<std::time_t>(calendar.unixSeconds);
    // The _r versions fill our own struct, so threads do not share the static buffer of localtime
    // and gmtime.
    const std::tm* converted =
        local ? localtime_r(&seconds, &calendar.parts) : gmtime_r(&seconds, &calendar.parts);
    if (converted == nullptr)
        throw EngineError("cannot convert the time " + std::to_string(calendar.unixSeconds) +
                          " s to a calendar date: " + std::strerror(errno));
    // tm_gmtoff belongs to this very instant, daylight saving included.
    calendar.offsetSeconds = local ? calendar.parts.tm_gmtoff : 0;
    return calendar;
}

// Pads with zeros up to minimumDigits and never cuts: 7 with 2 digits gives "07", 2024 with 2
// digits stays "2024".
void AppendNumber(std::string& text, long long value, int minimumDigits) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*lld", minimumDigits, value);
    text += digits;
}

// The sign is written separately and the rest uses the absolute value. An offset of 19,800 s is
// 330 minutes: "zzz" gives "+05:30", "zz" gives "+05" and "z" gives "+5".
void AppendOffset(std::string& text, long offsetSeconds, std::size_t letters) {
    text += offsetSeconds < 0 ? '-' : '+';
    const long minutes = std::labs(offsetSeconds) / 60;
    if (letters == 1) {
        AppendNumber(text, minutes / 60, 1);
    } else {
        AppendNumber(text, minutes / 60, 2);
        if (letters == 3) {
            text += ':';
            AppendNumber(text, minutes % 60, 2);
        }
    }
}

[[noreturn]] void RejectPattern(std::string_view pattern, std::string_view reason) {
    throw EngineError("date-time pattern \"" + std::string(pattern) + "\": " + std::string(reason));
}

// One or two digits ("M" / "MM"); longer runs (month names and the like) are not supported.
void AppendShortField(std::string& text, int value, std::size_t letters, std::string_view pattern) {
    if (letters > 2) RejectPattern(pattern, "fields longer than two letters are not supported");
    AppendNumber(text, value, static_cast<int>(letters));
}

std::string Format(const CalendarTime& calendar, std::string_view pattern) {
    std::string text;
    text.reserve(pattern.size() + 8);
    std::size_t index = 0;
    while (index < pattern.size()) {
        const char letter = pattern[index];
        if (letter == '\'' || letter == '"') {
            // Only the same kind of quote closes the text, so one kind may stand inside the other.
            const std::size_t end = pattern.find(letter, index + 1);
            if (end == std::string_view::npos) RejectPattern(pattern, "unterminated quoted text");
            text.append(pattern.substr(index + 1, end - index - 1));
            index = end + 1;
            continue;
        }
        if (letter == '\\') {
            if (index + 1 == pattern.size()) RejectPattern(pattern, "a backslash at the end");
            text += pattern[index + 1];
            index += 2;
            continue;
        }

        // The length of the run selects the form of the field, so "MM" is one field of two letters
        // rather than two of one.
        std::size_t letters = 1;
        while (index + letters < pattern.size() && pattern[index + letters] == letter) ++letters;
        const std::tm& parts = calendar.parts;
        switch (letter) {
            case 'y': {
                // tm_year counts from 1900; adding a long long keeps the sum out of int range
                // trouble.
                const long long year = parts.tm_year + 1900LL;
                // For 2005, "yy" gives "05" and "y" gives "5"; three or more letters write the
                // full year, padded to that many digits.
                if (letters <= 2)
                    AppendNumber(text, year % 100, static_cast<int>(letters));
                else
                    AppendNumber(text, year, static_cast<int>(letters));
                break;
            }
            case 'M':
                // tm_mon runs from 0 to 11.
                AppendShortField(text, parts.tm_mon + 1, letters, pattern);
                break;
            case 'd':
                AppendShortField(text, parts.tm_mday, letters, pattern);
                break;
            case 'H':
                AppendShortField(text, parts.tm_hour, letters, pattern);
                break;
            case 'm':
                AppendShortField(text, parts.tm_min, letters, pattern);
                break;
            // A leap second (tm_sec 60) cannot come from a POSIX time; no clamp needed.
            case 's':
                AppendShortField(text, parts.tm_sec, letters, pattern);
                break;
            case 'f': {
                if (letters > 7) RejectPattern(pattern, "at most seven fraction digits (\"fffffff\")");
                std::int64_t fraction = calendar.ticksOfSecond;
                // Each missing letter drops one digit from the right. For 500,000 ticks (0.05 s),
                // "ff" divides five times to 5, and the padding to two digits restores the leading
                // zero: "05".
                for (std::size_t dropped = letters; dropped < 7; ++dropped) fraction /= 10;
                AppendNumber(text, fraction, static_cast<int>(letters));
                break;
            }
            case 'z':
                if (letters > 3) RejectPattern(pattern, "the offset is \"z\", \"zz\" or \"zzz\"");
                AppendOffset(text, calendar.offsetSeconds, letters);
                break;
            // Letters that other date-time dialects give a meaning; copying them would
            // silently produce the wrong text.
            case 'h':
            case 't':
            case 'F':
            case 'K':
            case 'g':
                // RejectPattern does not return, so control cannot run on into the default case.
                RejectPattern(pattern, std::string("the field \"") + letter + "\" is not supported");
            default:
                // The whole run is copied because index moves past all of it below.
                text.append(letters, letter);
                break;
        }
        index += letters;
    }
    return text;
}

}  // namespace

std::string FormatLocalTime(std::chrono::system_clock::time_point time, std::string_view pattern) {
    return Format(BreakDown(time, true), pattern);
}

std::string FormatUtcTime(std::chrono::system_clock::time_point time, std::string_view pattern) {
    return Format(BreakDown(time, false), pattern);
}

std::int64_t LocalTicks(std::chrono::system_clock::time_point time) {
    const CalendarTime calendar = BreakDown(time, true);
    // Adding the offset moves the UTC seconds onto the local clock. At the Unix epoch in a zone 8
    // hours ahead, 28,800 s add 288,000,000,000 ticks, giving 621,356,256,000,000,000.
    return kTicksAtUnixEpoch + (calendar.unixSeconds + calendar.offsetSeconds) * 10'000'000 +
           calendar.ticksOfSecond;
}

std::string DefaultLocalDateTimeText(std::chrono::system_clock::time_point time) {
    return FormatLocalTime(time, "yyyy/M/d H:mm:ss");
}

}  // namespace engine
