#include "engine/platform/WallClock.h"

#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

using NowFunction = std::function<WallClock::TimePoint()>;

// The one replaceable calendar clock of the process; empty means the system clock.
// Readers take a reference-counted copy, so a guard may end while another thread reads.
struct ClockSource {
    std::mutex mutex;
    std::shared_ptr<const NowFunction> now;
};

ClockSource& Source() {
    static ClockSource source;
    return source;
}

std::shared_ptr<const NowFunction> Exchange(std::shared_ptr<const NowFunction> replacement) {
    ClockSource& source = Source();
    std::lock_guard lock(source.mutex);
    return std::exchange(source.now, std::move(replacement));
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    std::shared_ptr<const NowFunction> now;
    {
        ClockSource& source = Source();
        std::lock_guard lock(source.mutex);
        now = source.now;
    }
    // Called outside the lock, so a slow replacement holds up no other reader.
    return now && *now ? (*now)() : std::chrono::system_clock::now();
}

WallClock::Override::Override(std::function<TimePoint()> now)
    : m_previous(Exchange(std::make_shared<const NowFunction>(std::move(now)))) {}

WallClock::Override::~Override() { Exchange(std::move(m_previous)); }

}  // namespace engine
