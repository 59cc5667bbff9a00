#pragma once

#include <chrono>
#include <functional>

namespace engine {

/// The calendar clock (local dates and times of day), as opposed to the game clock.
/// Tests may replace it to cross midnight on purpose.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();

    /// Replaces the clock until the returned guard is destroyed. Not for use while
    /// other threads read the clock.
    class Override {
    public:
        explicit Override(std::function<TimePoint()> now);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::function<TimePoint()> m_previous;
    };
};

}  // namespace engine
