#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenService.h"

namespace engine::tween_test {

/// A tween target whose death the test decides; counts every value it is given.
class Probe : public Object {
public:
    explicit Probe(std::string name = "probe") : Object(std::move(name)) {}
    void Die() { MarkDead(); }

    float value = 0;
    int sets = 0;

    Tween TweenTo(TweenService& tweens, float end, float duration) {
        return tweens.To<float>(
            *this, [this] { return value; },
            [this](float v) {
                value = v;
                ++sets;
            },
            end, duration);
    }
};

/// A hand-driven clock: each Frame is the next frame (frameCount + 1) of the given length.
class ManualFrames {
public:
    explicit ManualFrames(std::uint32_t seed = 1) : tweens(time, seed) {}

    void Frame(float seconds) { Frame(seconds, seconds); }
    void Frame(float scaled, float unscaled) {
        ++time.frameCount;
        time.deltaTime = scaled;
        time.unscaledDeltaTime = unscaled;
        time.time += scaled;
        time.unscaledTime += unscaled;
        tweens.Step();
    }

    TimeState time;
    TweenService tweens;
};

}  // namespace engine::tween_test
