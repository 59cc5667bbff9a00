/*
 * Converts between calendar fields, ISO 8601 text and 100-nanosecond ticks counted from the year
 * 1. Calendar work goes through std::chrono days counted from 1970, and one constant shifts
 * between the two epochs. Parsing walks the text once with a small cursor, builds the ticks from
 * the parts, then adds the fraction and converts any offset to the device's zone. Formatting runs
 * the other way and works out the device's offset again, since a local time stores only its ticks
 * and kind.
 */
#include "game/save/DateTime.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/LocalTime.h"
#include "game/save/SaveDataError.h"

namespace GameManager {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t TicksPerDay = 24 * 60 * TicksPerMinute;
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

// Rounds down, not toward zero, so an instant before 1970 with a part finer than a tick goes to
// the earlier tick, as later instants do.
std::int64_t UtcTicksOf(std::chrono::system_clock::time_point time) {
    return UnixEpochTicks + std::chrono::floor<Ticks>(time.time_since_epoch()).count();
}

/// Local time minus UTC at the given UTC instant, in ticks. Instants beyond the system clock's range
/// use the offset at the nearest instant it can hold.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    // 250 years of 365 days stay inside the roughly 292 years either side of 1970 that a 64-bit
    // nanosecond clock can hold. Without the clamp, the cast below could overflow for a date such
    // as year 1.
    constexpr std::int64_t lowest = UnixEpochTicks - 250LL * 365 * TicksPerDay;
    constexpr std::int64_t highest = UnixEpochTicks + 250LL * 365 * TicksPerDay;
    const std::int64_t clamped = std::clamp(utcTicks, lowest, highest);
    const std::chrono::system_clock::time_point time{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks{clamped - UnixEpochTicks})};
    return engine::LocalTicks(time) - UtcTicksOf(time);
}

// Division that rounds down for either sign: FloorDiv(-1, TicksPerDay) is -1, where plain division
// gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

[[noreturn]] void Invalid(std::string_view text) {
    throw SaveDataError("Not a date-time in ISO 8601 form: \"" + std::string(text) + "\"");
}

// A forward-only cursor over text it does not own, so the text must outlive it. At the end Peek
// yields '\0', which makes AtDigit false and lets Expect and Digits fail without reading past the
// end. Errors quote the whole text, not the rest of it.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_position == m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_position]; }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++m_position;
        return true;
    }
    void Expect(char c) {
        if (!Accept(c)) Invalid(m_text);
    }
    bool AtDigit() const { return Peek() >= '0' && Peek() <= '9'; }
    // Takes exactly count digits and leaves further ones for the next step: "20245" gives the year
    // 2024, then fails at the '-' that must follow.
    unsigned Digits(int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i) {
            if (!AtDigit()) Invalid(m_text);
            value = value * 10 + static_cast<unsigned>(m_text[m_position++] - '0');
        }
        return value;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

}  // namespace

DateTime DateTime::FromUtc(std::chrono::system_clock::time_point time) {
    return {std::clamp<std::int64_t>(UtcTicksOf(time), 0, MaxTicks), DateTimeKind::Utc};
}

DateTime DateTime::FromParts(int year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                             unsigned second, DateTimeKind kind) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused here instead of
    // rolling over into March. A leap second (second 60) is refused too.
    if (year < 1 || year > 9999 || !date.ok() || hour > 23 || minute > 59 || second > 59) {
        throw SaveDataError("Invalid date or time of day");
    }
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    // days is negative before 1970: for 0001-01-01 it is -719,162, which cancels UnixEpochTicks
    // exactly and gives 0.
    const std::int64_t ticks = UnixEpochTicks + days * TicksPerDay +
                               ((hour * 60LL + minute) * 60LL + second) * DateTime::TicksPerSecond;
    return {ticks, kind};
}

std::string FormatIsoDateTime(const DateTime& time) {
    // Rounding down keeps the time of day from going negative before 1970. One tick before the
    // epoch gives day -1 and 863,999,999,999 ticks of that day, hence 1969-12-31T23:59:59.9999999.
    const std::int64_t days = FloorDiv(time.Ticks - UnixEpochTicks, TicksPerDay);
    const std::int64_t ofDay = time.Ticks - UnixEpochTicks - days * TicksPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    const std::int64_t seconds = ofDay / DateTime::TicksPerSecond;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                               unsigned(date.month()), unsigned(date.day()), int(seconds / 3600),
                               int(seconds / 60 % 60), int(seconds % 60));
    std::string text(buffer, static_cast<std::size_t>(length));

    // Padding to seven digits keeps the place value before the zeros are cut: 5,000,000 ticks
    // become ".5000000", then ".5". A zero fraction is skipped, so no bare dot can remain.
    if (const std::int64_t fraction = ofDay % DateTime::TicksPerSecond; fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07d", static_cast<int>(fraction));
        std::string digits = buffer;
        digits.erase(digits.find_last_not_of('0') + 1);
        text += digits;
    }

    if (time.Kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (time.Kind == DateTimeKind::Local) {
        // The offset lookup needs a UTC instant but Ticks holds local time. The inner call treats
        // it as UTC for a first estimate, and the outer one looks again at the corrected instant,
        // which matters close to a clock change.
        const std::int64_t offset = LocalOffsetAt(time.Ticks - LocalOffsetAt(time.Ticks));
        // The sign is printed separately, so minus 210 minutes reads "-03:30"; negative operands
        // would put a second minus sign into the minutes.
        const std::int64_t minutes = (offset < 0 ? -offset : offset) / TicksPerMinute;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', int(minutes / 60),
                      int(minutes % 60));
        text += buffer;
    }
    return text;
}

DateTime ParseIsoDateTime(std::string_view text) {
    Reader reader(text);
    const unsigned year = reader.Digits(4);
    reader.Expect('-');
    const unsigned month = reader.Digits(2);
    reader.Expect('-');
    const unsigned day = reader.Digits(2);
    if (!reader.Accept('T') && !reader.Accept(' ')) Invalid(text);
    const unsigned hour = reader.Digits(2);
    reader.Expect(':');
    const unsigned minute = reader.Digits(2);
    reader.Expect(':');
    const unsigned second = reader.Digits(2);

    std::int64_t fraction = 0;
    if (reader.Accept('.')) {
        if (!reader.AtDigit()) Invalid(text);
        // Digits beyond the seventh are finer than a tick and are dropped.
        for (std::int64_t scale = DateTime::TicksPerSecond / 10; reader.AtDigit(); scale /= 10) {
            fraction += reader.Digits(1) * scale;
        }
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offset = 0;
    if (reader.Accept('Z')) {
        kind = DateTimeKind::Utc;
    } else if (const char sign = reader.Peek(); sign == '+' || sign == '-') {
        reader.Accept(sign);
        const unsigned offsetHours = reader.Digits(2);
        unsigned offsetMinutes = 0;
        if (reader.Accept(':') || reader.AtDigit()) offsetMinutes = reader.Digits(2);
        if (offsetHours > 14 || offsetMinutes > 59) Invalid(text);
        offset = (offsetHours * 60LL + offsetMinutes) * TicksPerMinute * (sign == '-' ? -1 : 1);
        kind = DateTimeKind::Local;
    }
    if (!reader.AtEnd()) Invalid(text);

    DateTime time;
    // Digits checks only the shape, so month 13 or year 0000 gets this far. The general error is
    // replaced by one that quotes the text.
    try {
        time = DateTime::FromParts(static_cast<int>(year), month, day, hour, minute, second, kind);
    } catch (const SaveDataError&) {
        Invalid(text);
    }
    time.Ticks += fraction;
    if (kind == DateTimeKind::Local) {
        // With the device at +01:00, "2024-01-01T08:00:00+08:00" is midnight UTC and becomes 01:00
        // local. The offset in the text is not kept. The clamp covers times that the shift pushes
        // before year 1 or past 9999.
        const std::int64_t utc = time.Ticks - offset;
        time.Ticks = std::clamp<std::int64_t>(utc + LocalOffsetAt(utc), 0, DateTime::MaxTicks);
    }
    return time;
}

}  // namespace GameManager
