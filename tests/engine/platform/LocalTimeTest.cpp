/*
 * Checks how instants are turned into text and tick counts, in local time and in UTC. Tests that
 * depend on the zone set one through a ScopedTimeZone, so the expected strings don't vary with the
 * machine. Most inputs start from one shared instant whose fraction has seven different digits,
 * which shows exactly where a pattern cuts it off.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/platform/LocalTime.h"
#include "engine/testing/ScopedTimeZone.h"

namespace engine {
namespace {

using namespace std::chrono;
using testing::ScopedTimeZone;

// 2024-03-05 01:02:03.1234567 UTC.
system_clock::time_point SampleTime() {
    // The sum is in nanoseconds and converts implicitly, so this compiles only where the system
    // clock is at least that fine.
    return sys_days{2024y / March / 5} + 1h + 2min + 3s + nanoseconds(123'456'700);
}

struct PatternCase {
    const char* pattern;
    const char* expected;
};

TEST(FormatLocalTime, FormatsEachFieldInAZoneEastOfUtc) {
    // POSIX zone strings count westward, so "CST-8" is eight hours ahead of UTC and 01:02:03
    // becomes 09:02:03.
    ScopedTimeZone zone("CST-8");
    // Fractions are cut to the number of f's: .1234567 gives 1, 12 or 1234. Quoted text and a
    // character after a backslash are copied literally, and an empty pair of quotes adds nothing.
    const PatternCase cases[] = {
        {"yyyy-MM-dd HH:mm:ss-ffff", "2024-03-05 09:02:03-1234"},
        {"yyyy/M/d H:m:s", "2024/3/5 9:2:3"},
        {"yy y", "24 24"},
        {"f ff fff fffffff", "1 12 123 1234567"},
        {"zzz zz z", "+08:00 +08 +8"},
        {"'day' dd \"at\" HH\\h", "day 05 at 09h"},
        {"yyyy''MM", "202403"},
        {"", ""},
    };
    for (const PatternCase& test : cases)
        EXPECT_EQ(FormatLocalTime(SampleTime(), test.pattern), test.expected) << test.pattern;
}

TEST(FormatLocalTime, CrossesTheDateLineIntoTheLocalNewYear) {
    ScopedTimeZone zone("CST-8");
    const auto time = sys_days{2024y / December / 31} + 20h;
    EXPECT_EQ(FormatLocalTime(time, "yyyy-MM-dd HH:mm"), "2025-01-01 04:00");
    EXPECT_EQ(FormatUtcTime(time, "yyyy-MM-dd HH:mm"), "2024-12-31 20:00");
}

TEST(FormatLocalTime, WritesNegativeAndHalfHourOffsets) {
    // Three and a half hours behind UTC: 01:02 becomes 21:32 of the day before. The shorter offset
    // forms drop the half hour.
    ScopedTimeZone zone("NST3:30");
    EXPECT_EQ(FormatLocalTime(SampleTime(), "HH:mm zzz|zz|z"), "21:32 -03:30|-03|-3");
}

TEST(FormatLocalTime, TakesTheOffsetOfTheInstantAcrossDaylightSaving) {
    // Summer time runs from the second Sunday of March to the first Sunday of November, so noon
    // UTC is 07 in January and 08 in July.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(FormatLocalTime(sys_days{2024y / January / 15} + 12h, "HH zzz"), "07 -05:00");
    EXPECT_EQ(FormatLocalTime(sys_days{2024y / July / 15} + 12h, "HH zzz"), "08 -04:00");
}

TEST(FormatUtcTime, IgnoresTheLocalZone) {
    ScopedTimeZone zone("CST-8");
    EXPECT_EQ(FormatUtcTime(SampleTime(), "yyyy-MM-dd HH:mm:ss.fffffff zzz"),
              "2024-03-05 01:02:03.1234567 +00:00");
}

TEST(FormatUtcTime, TruncatesFractionsAndCountsThemForwardBefore1970) {
    // Rounding would carry this into second 01, so the digits must be cut instead.
    const auto almostASecond = sys_days{2024y / March / 5} + nanoseconds(999'999'999);
    EXPECT_EQ(FormatUtcTime(almostASecond, "ss.ff ss.fffffff"), "00.99 00.9999999");
    // 1.5 seconds before the epoch is second 58 plus .500. Dividing toward zero would give second
    // 59 and a negative fraction.
    const auto beforeEpoch = system_clock::time_point{} - milliseconds(1500);
    EXPECT_EQ(FormatUtcTime(beforeEpoch, "yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:58.500");
}

TEST(FormatLocalTime, RejectsPatternsItCannotHonour) {
    for (const char* pattern : {"MMM", "dddd", "hh:mm", "tt", "ffffffff", "zzzz", "'open", "HH\\", "FF", "K"})
        EXPECT_THROW(FormatLocalTime(SampleTime(), pattern), EngineError) << pattern;
}

TEST(LocalTicks, CountsLocalTimeSinceYearOne) {
    // One tick is 100 nanoseconds.
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Whole days in sys_days: year 1 is out of range for the nanosecond system clock.
    const auto ticksOf = [&](sys_days localDate, seconds timeOfDay) {
        const std::int64_t days = (localDate - sys_days{year{1} / January / 1}).count();
        return (days * 86'400 + timeOfDay.count()) * kTicksPerSecond;
    };
    {
        // The inner block ends this zone before the next one is set.
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(LocalTicks(system_clock::time_point{}), 621'355'968'000'000'000);
        EXPECT_EQ(LocalTicks(sys_days{2000y / January / 1}), 630'822'816'000'000'000);
    }
    ScopedTimeZone zone("CST-8");
    // The fraction of 123,456,700 ns adds 1,234,567 ticks to the whole seconds of local time.
    EXPECT_EQ(LocalTicks(SampleTime()), ticksOf(sys_days{2024y / March / 5}, 9h + 2min + 3s) + 1'234'567);
}

TEST(DefaultLocalDateTimeText, UsesYearMonthDayWithoutLeadingZeros) {
    ScopedTimeZone zone("CST-8");
    // The hour loses its leading zero as well, while minutes and seconds keep two digits.
    EXPECT_EQ(DefaultLocalDateTimeText(SampleTime()), "2024/3/5 9:02:03");
    EXPECT_EQ(DefaultLocalDateTimeText(sys_days{2024y / November / 20} + 15h + 4min + 5s),
              "2024/11/20 23:04:05");
}

}  // namespace
}  // namespace engine
