/*
 * Checks the text form of the save record's timestamps: ticks are formatted, read back and
 * compared, and malformed texts must throw SaveDataError. A time carries a kind as well as ticks,
 * and the kind decides the ending: Z for UTC, an offset for local time, nothing for unspecified.
 * Reading an offset yields local time, so that test pins the process's time zone first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "game/save/DateTime.h"
#include "game/save/SaveDataError.h"

namespace {

using GameManager::DateTime;
using GameManager::DateTimeKind;

/// Runs the test in a fixed zone and restores the process's afterwards.
class FixedZone {
public:
    explicit FixedZone(const char* zone) {
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        if (const char* old = ::getenv("TZ")) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~FixedZone() {
        if (m_old) {
            ::setenv("TZ", m_old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor restores by unsetting it rather than
    // by setting an empty value.
    std::optional<std::string> m_old;
};

TEST(SaveDateTimeTest, FormatsFractionsWithoutTrailingZerosAndTheZone) {
    const DateTime base = DateTime::FromParts(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc);
    // One tick is 100 ns, the seventh decimal place: 1'230'000 ticks are 0.123 s and print as
    // .123, while a single tick needs all seven digits.
    struct Case {
        std::int64_t extraTicks;
        DateTimeKind kind;
        const char* text;
    } cases[] = {
        {0, DateTimeKind::Utc, "2024-03-05T07:08:09Z"},
        {1, DateTimeKind::Utc, "2024-03-05T07:08:09.0000001Z"},
        {1'230'000, DateTimeKind::Utc, "2024-03-05T07:08:09.123Z"},
        {5'000'000, DateTimeKind::Unspecified, "2024-03-05T07:08:09.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::FormatIsoDateTime({base.Ticks + c.extraTicks, c.kind}), c.text);
    }
    // The two ends of the range: zero ticks is the first instant of year 1, and MaxTicks is one
    // tick short of year 10000.
    EXPECT_EQ(GameManager::FormatIsoDateTime(DateTime{}), "0001-01-01T00:00:00");
    EXPECT_EQ(GameManager::FormatIsoDateTime({DateTime::MaxTicks, DateTimeKind::Utc}),
              "9999-12-31T23:59:59.9999999Z");
}

TEST(SaveDateTimeTest, ReadsItsOwnFormsBack) {
    // Each text is already in its shortest form, so it must come back unchanged. 2000-02-29 exists
    // because a century divisible by 400 is a leap year.
    for (const char* text : {"2024-03-05T07:08:09Z", "2024-03-05T07:08:09.1234567Z", "0001-01-01T00:00:00",
                             "2000-02-29T23:59:59.5"}) {
        EXPECT_EQ(GameManager::FormatIsoDateTime(GameManager::ParseIsoDateTime(text)), text);
    }
    EXPECT_EQ(GameManager::ParseIsoDateTime("2024-03-05T07:08:09Z").Kind, DateTimeKind::Utc);
    EXPECT_EQ(GameManager::ParseIsoDateTime("2024-03-05T07:08:09").Kind, DateTimeKind::Unspecified);
}

TEST(SaveDateTimeTest, ConvertsAnOffsetToLocalTime) {
    FixedZone zone("UTC-8");  // POSIX sign: eight hours east of UTC
    // 01:00 at +02:00 is 23:00 UTC on the day before, and eight hours later it is 07:00 on the
    // 5th, so the conversion crosses midnight twice.
    const DateTime local = GameManager::ParseIsoDateTime("2024-03-05T01:00:00.25+02:00");
    EXPECT_EQ(local.Kind, DateTimeKind::Local);
    EXPECT_EQ(GameManager::FormatIsoDateTime(local), "2024-03-05T07:00:00.25+08:00");
    // Both are 02:30 UTC: 01:00 plus 1:30, and 10:30 minus 8:00. They also show that an offset may
    // omit its colon or its minutes.
    EXPECT_EQ(GameManager::ParseIsoDateTime("2024-03-05T01:00:00-0130"),
              GameManager::ParseIsoDateTime("2024-03-05T10:30:00+08"));
}

TEST(SaveDateTimeTest, RejectsMalformedTexts) {
    // Covers missing parts, a one-digit month, a day and an hour out of range, a point without
    // digits, trailing text, a short offset and year 0.
    for (const char* text :
         {"", "2024-03-05", "2024-3-05T07:08:09", "2024-02-30T00:00:00", "2024-03-05T24:00:00",
          "2024-03-05T07:08:09.", "2024-03-05T07:08:09Zx", "2024-03-05T07:08:09+1", "0000-01-01T00:00:00"}) {
        EXPECT_THROW(GameManager::ParseIsoDateTime(text), GameManager::SaveDataError) << text;
    }
}

}  // namespace
