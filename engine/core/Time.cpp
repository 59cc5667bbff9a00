/*
 * Forwards each reading to the clock of the current engine, looked up on every call, so nothing is
 * stored here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

double Time::time() { return Engine::Current().time().time; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
float Time::deltaTime() {
    const TimeState& state = Engine::Current().time();
    // Code shared by Update and FixedUpdate can use one call: inside a physics step it gets the
    // fixed step, 0.02 by default.
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
std::int64_t Time::frameCount() { return Engine::Current().time().frameCount; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Negative scales are stored as 0; there is no upper limit.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }

}  // namespace engine
