/*
 * Runs the engine on a clock moved by hand, advancing the time before each frame so that the frame
 * already sees it.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Errors.h"

namespace engine::testing {

Harness::Harness(std::vector<std::filesystem::path> resourceRoots, double frameSeconds)
    : m_engine(EngineOptions{&m_clock, std::move(resourceRoots), 2}), m_frameSeconds(frameSeconds) {}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepBy(m_frameSeconds);
}

void Harness::StepBy(double seconds) {
    m_clock.Advance(seconds);
    m_engine.Frame();
}

void Harness::RunFor(double seconds) {
    const double end = m_clock.Now() + seconds;
    // With frames of 0.25 s, RunFor(0.6) takes steps of 0.25, 0.25 and about 0.1. The small
    // tolerance keeps rounding error from adding a tiny extra frame.
    while (m_clock.Now() < end - 1e-12) {
        StepBy(std::min(m_frameSeconds, end - m_clock.Now()));
    }
}

GameObject& Harness::Require(std::string_view nameOrPath) const {
    if (GameObject* found = GameObject::Find(nameOrPath)) return *found;
    throw NotFoundError("No active object '" + std::string(nameOrPath) + "' in the loaded scene");
}

}  // namespace engine::testing
