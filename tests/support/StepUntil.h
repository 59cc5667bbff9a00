#pragma once

#include <chrono>

#include "engine/testing/Harness.h"

namespace testing_support {

/// Runs frames until the condition holds; false when it did not within `maxRealSeconds` of real
/// time. For waits on work of the worker threads (a scene loading behind the loading screen, a
/// file read): a bound in game time is a number of frames, and a loaded machine runs many more
/// frames than usual while a worker decodes.
template <class Condition>
bool StepUntil(engine::testing::Harness& harness, Condition condition, double maxRealSeconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        harness.Step();
    }
    return true;
}

}  // namespace testing_support
