/*
 * Steps the engine by moving the manual clock first and running one frame after it, so the frame
 * sees the new time.
 */
#include "engine/headless/HeadlessRunner.h"

#include "engine/core/Errors.h"

namespace engine {

HeadlessRunner::HeadlessRunner(std::vector<std::filesystem::path> resourceRoots, double frameSeconds)
    : m_engine(EngineOptions{&m_clock, std::move(resourceRoots), 2}), m_frameSeconds(frameSeconds) {}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepBy(m_frameSeconds);
}

void HeadlessRunner::StepBy(double seconds) {
    m_clock.Advance(seconds);
    m_engine.Frame();
}

void HeadlessRunner::RunFor(double seconds) {
    const double end = m_clock.Now() + seconds;
    // The tolerance keeps a rounding remainder from adding a tiny extra frame. With frames of
    // 0.25, RunFor(0.6) runs 0.25, 0.25 and about 0.1.
    while (m_clock.Now() < end - 1e-12) {
        StepBy(std::min(m_frameSeconds, end - m_clock.Now()));
    }
}

GameObject& HeadlessRunner::Require(std::string_view nameOrPath) const {
    if (GameObject* found = GameObject::Find(nameOrPath)) return *found;
    throw NotFoundError("No active object '" + std::string(nameOrPath) + "' in the loaded scene");
}

}  // namespace engine
