#include "engine/platform/WallClock.h"

#include <utility>

namespace engine {
namespace {

// The one replaceable calendar clock of the process; empty means the system clock.
std::function<WallClock::TimePoint()>& CurrentOverride() {
    static std::function<WallClock::TimePoint()> now;
    return now;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    const auto& now = CurrentOverride();
    return now ? now() : std::chrono::system_clock::now();
}

WallClock::Override::Override(std::function<TimePoint()> now)
    : m_previous(std::exchange(CurrentOverride(), std::move(now))) {}

WallClock::Override::~Override() { CurrentOverride() = std::move(m_previous); }

}  // namespace engine
