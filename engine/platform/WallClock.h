#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace engine {

/// The calendar clock (local dates and times of day), as opposed to the game clock.
/// Tests may replace it to cross midnight on purpose.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();

    /// Replaces the clock until the guard is destroyed; guards nest and must end in
    /// reverse order (as scopes do). Other threads may read the clock meanwhile: they see
    /// the old or the new clock, and the function is called outside any lock.
    class Override {
    public:
        explicit Override(std::function<TimePoint()> now);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::shared_ptr<const std::function<TimePoint()>> m_previous;
    };
};

}  // namespace engine
