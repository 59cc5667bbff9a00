/*
 * Applies the run settings and publishes the edition flag when the component awakes.
 */
#include "game/frame/GameInit.h"

#include "engine/platform/Platform.h"

namespace GameManager {

void GameInit::Awake() {
    // Replaces the 60 that Logo::Awake asks for during the logo scene.
    engine::Platform::SetTargetFrameRate(120);
    engine::Platform::SetNeverSleep(true);
    engine::Platform::SetRunInBackground(true);
    IsZovra = IsSpecialVer;
}

}  // namespace GameManager
