#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

namespace ScenesScripts::FocusClock {

/// Lets a number list of the time picker come to rest with one number in its band: once the
/// player lets go and the list has all but stopped gliding, it eases to the nearest item.
class TimeListSnap : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> List;
    float itemHeight = 0;

protected:
    void Update() override;
};

}  // namespace ScenesScripts::FocusClock
