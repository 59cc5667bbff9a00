/*
 * Closes popups in a fixed order: the victim leaves the popup layers, its panel shrinks, and the
 * tween's completion destroys it.
 */
#include "game/frame/popup/PopupClosing.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/popup/PopupLayer.h"

namespace Common {

void ShrinkThenDestroy(const engine::Ref<engine::RectTransform>& panel,
                       engine::Ref<engine::GameObject> victim, float seconds) {
    // While it shrinks, Escape already belongs to what lies below.
    if (victim) PopupLayer::LeaveAll(*victim);
    if (!panel) {
        if (victim) engine::Destroy(*victim);
        return;
    }
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    // An opening tween left running would keep writing the scale against the shrink.
    tweens.Kill(*panel);
    tweens.DoScale(*panel, 0.0f, seconds).OnComplete([victim] {
        // Tested again because the victim may have gone while the panel shrank.
        if (victim) engine::Destroy(*victim);
    });
}

engine::GameObject& ParentOrSelf(engine::GameObject& object) {
    return object.parent() ? *object.parent() : object;
}

}  // namespace Common
