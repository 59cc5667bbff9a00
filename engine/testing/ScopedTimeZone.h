#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine::testing {

/// Sets the process's time zone (TZ, e.g. "CST-8" or "EST5EDT,M3.2.0,M11.1.0") for the
/// guard's life, then restores the previous one. POSIX zone strings need no zone database.
/// Changes the whole process: not for use while other threads format local times.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

}  // namespace engine::testing
