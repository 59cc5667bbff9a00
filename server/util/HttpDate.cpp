/*
 * Writes and reads one fixed-width GMT date form and compares two times within a tolerance.
 * Formatting splits a time into a calendar day and a time of day; parsing checks the separators
 * first, then the fields, then whether they make a real date. The two name tables serve both
 * directions, so their order matters to both.
 */
#include "server/util/HttpDate.h"

#include <array>
#include <charconv>

namespace server {
namespace {

// Sunday comes first because weekday::c_encoding counts from Sunday as 0.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Accepts digits only, so a sign or a space is refused. Callers pass at most four characters,
// which cannot overflow an int.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

template <std::size_t N>
std::optional<unsigned> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<unsigned>(i);
    }
    return std::nullopt;
}

// Right for 0 to 99 only: 7 gives "07".
std::string TwoDigits(unsigned value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

std::string FormatHttpDate(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounds down, also before 1970, where a plain cast would round toward zero: half a second
    // before the epoch becomes 23:59:59 of the day before.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    const weekday weekdayOf{day};
    return std::string(kDays[weekdayOf.c_encoding()]) + ", " + TwoDigits(unsigned(date.day())) + " " +
           std::string(kMonths[unsigned(date.month()) - 1]) + " " + std::to_string(int(date.year())) + " " +
           TwoDigits(static_cast<unsigned>(clock.hours().count())) + ":" +
           TwoDigits(static_cast<unsigned>(clock.minutes().count())) + ":" +
           TwoDigits(static_cast<unsigned>(clock.seconds().count())) + " GMT";
}

std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text) {
    using namespace std::chrono;
    // "Tue, 05 Mar 2024 09:07:03 GMT" is 29 characters, each in its place.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    // The length check above keeps these fixed offsets inside the text.
    const auto weekdayIndex = IndexOf(kDays, text.substr(0, 3));
    const auto monthIndex = IndexOf(kMonths, text.substr(8, 3));
    const auto dayNumber = Digits(text.substr(5, 2));
    const auto yearNumber = Digits(text.substr(12, 4));
    const auto hour = Digits(text.substr(17, 2));
    const auto minute = Digits(text.substr(20, 2));
    const auto second = Digits(text.substr(23, 2));
    if (!weekdayIndex || !monthIndex || !dayNumber || !yearNumber || !hour || !minute || !second)
        return std::nullopt;
    const year_month_day date{year{*yearNumber}, month{*monthIndex + 1},
                              day{static_cast<unsigned>(*dayNumber)}};
    // Refuses dates such as 30 February before they are converted to a day count. A leap second
    // written as 60 is refused too.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const sys_days dayStart{date};
    // 5 March 2024 was a Tuesday, so "Mon, 05 Mar 2024" with a valid time gives nothing.
    if (weekday{dayStart}.c_encoding() != *weekdayIndex) return std::nullopt;
    return system_clock::time_point(dayStart + hours{*hour} + minutes{*minute} + seconds{*second});
}

bool WithinTolerance(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now,
                     std::chrono::seconds tolerance) {
    // Subtracts the earlier time from the later, so the difference is never negative. The limit
    // itself counts as within: 300 s apart passes a tolerance of 300 s.
    const auto difference = date > now ? date - now : now - date;
    return difference <= tolerance;
}

}  // namespace server
