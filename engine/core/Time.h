#pragma once

#include <cstdint>

namespace engine {

/// The frame's clock readings, updated by the engine at the start of each frame.
struct TimeState {
    double time = 0;  ///< game clock: scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;  ///< game time of the last physics step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Static view of the current engine's clock, for components.
class Time {
public:
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    /// Inside FixedUpdate this is the physics step, elsewhere the frame's delta.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
