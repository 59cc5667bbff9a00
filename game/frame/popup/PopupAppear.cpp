/*
 * Treats the template's scale and position as the goal: Awake reads both, moves the panel to its
 * starting state and tweens it back.
 */
#include "game/frame/popup/PopupAppear.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"

namespace Common {

void PopupAppear::Awake() {
    engine::RectTransform& panel = engine::RectOf(gameObject());
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    // Both rest values are read before the setters below overwrite them. With fromScale 0.8 and a
    // rest scale of 1, the panel grows from 0.8 to 1.
    const engine::Vector3 restScale = panel.localScale();
    const engine::Vector2 restPosition = panel.anchoredPosition();
    if (fromScale != 1) {
        panel.SetLocalScale(restScale * fromScale);
        tweens.DoScale(panel, restScale, seconds).SetEase(ease);
    }
    if (!(fromOffset == engine::Vector2{})) {
        panel.SetAnchoredPosition(restPosition + fromOffset);
        tweens.DoAnchorPos(panel, restPosition, seconds).SetEase(ease);
    }
}

}  // namespace Common
