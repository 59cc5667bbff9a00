/*
 * Splits a time point into calendar date and time of day with std::chrono and prints both through
 * fixed name tables.
 */
#include "game/ai/Rfc1123Date.h"

#include <cstdio>

namespace AI {

std::string Rfc1123Date(std::chrono::system_clock::time_point time) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    using namespace std::chrono;
    // floor rounds towards the past even before 1970, where a cast would round towards zero and
    // make the time of day negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    const hh_mm_ss clock(seconds - day);
    const weekday weekDay(day);
    char text[40];
    // c_encoding() counts from Sunday as 0, matching kDays; months count from 1, hence the - 1.
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02ld:%02ld:%02ld GMT", kDays[weekDay.c_encoding()],
                  static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()), static_cast<long>(clock.seconds().count()));
    return text;
}

}  // namespace AI
