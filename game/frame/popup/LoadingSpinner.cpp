#include "game/frame/popup/LoadingSpinner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace Common {

void LoadingSpinner::Update() {
    const float step =
        degreesPerSecond * static_cast<float>(engine::Engine::Current().time().unscaledDeltaTime);
    // Local rotation turns counter-clockwise with y up; subtracting turns it clockwise on screen.
    transform().SetLocalRotation(std::fmod(transform().localRotation() - step, 360.0f));
}

}  // namespace Common
