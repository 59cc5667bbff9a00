/*
 * Hands the engine's scene manager and resources to the functions that register the focus clock's
 * scene and templates.
 */
#include "game/focus/FocusContent.h"

#include "engine/core/Engine.h"

namespace ScenesScripts::FocusClock {

void RegisterFocusContent(engine::Engine& engine) {
    RegisterFocusClockScene(engine.scenes());
    RegisterSelectTime(engine.resources());
    RegisterMusicTemplates(engine.resources());
}

}  // namespace ScenesScripts::FocusClock
