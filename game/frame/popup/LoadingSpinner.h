#pragma once

#include "engine/core/Component.h"

namespace Common {

/// Turns its object clockwise at a steady rate, on real time so a paused game still shows
/// that something is happening.
class LoadingSpinner : public engine::Component {
public:
    float degreesPerSecond = 300;

protected:
    void Update() override;
};

}  // namespace Common
