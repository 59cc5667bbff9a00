#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Common {

/// Shrinks `panel` to scale 0 over `seconds` (the default easing) and destroys `victim` when
/// the shrink completes. Tweens still running on the panel (its opening) are stopped first.
/// The victim's popup layers leave the stack at once (Escape goes to the one below). Without a
/// panel the victim is destroyed at once.
void ShrinkThenDestroy(const engine::Ref<engine::RectTransform>& panel,
                       engine::Ref<engine::GameObject> victim, float seconds);

/// The parent of `object`, or the object itself when it is a root: what "close the parent"
/// removes. Destroying nothing would leave an invisible popup that still blocks the pointer.
engine::GameObject& ParentOrSelf(engine::GameObject& object);

}  // namespace Common
