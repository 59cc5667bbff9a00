#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

/// A headless engine on a manual clock, for scripted runs (the app's --drive and
/// --screenshot modes) and tests: frames are stepped by hand, so every timing is exact
/// and nothing sleeps.
class HeadlessRunner {
public:
    explicit HeadlessRunner(std::vector<std::filesystem::path> resourceRoots = {},
                            double frameSeconds = 1.0 / 60);

    Engine& engine() { return m_engine; }
    ManualClock& clock() { return m_clock; }
    double frameSeconds() const { return m_frameSeconds; }

    /// Runs frames of the runner's frame length.
    void Step(int frames = 1);
    /// Runs one frame that is `seconds` long.
    void StepBy(double seconds);
    /// Runs frames until `seconds` have passed (the last frame is shortened to land exactly).
    void RunFor(double seconds);
    /// Runs frames until the condition holds; false when it did not within maxSeconds.
    template <class Condition>
    bool RunUntil(Condition condition, double maxSeconds);

    /// An active object by name or path; raises NotFoundError naming it when absent.
    GameObject& Require(std::string_view nameOrPath) const;

private:
    ManualClock m_clock;
    Engine m_engine;
    double m_frameSeconds;
};

template <class Condition>
bool HeadlessRunner::RunUntil(Condition condition, double maxSeconds) {
    for (double waited = 0; !condition(); waited += m_frameSeconds) {
        if (waited >= maxSeconds) return false;
        Step();
    }
    return true;
}

}  // namespace engine
