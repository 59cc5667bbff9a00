// The transform operations of TweenService. Kept apart from TweenService.cpp because the
// world-space ones need the object hierarchy.
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"

namespace engine {

// The lambdas hold a plain pointer because the transform is also the tween's target: Advance and
// Kill check that it lives before they go on to call them.
Tween TweenService::DoMove(Transform& transform, Vector3 end, float duration) {
    Transform* moved = &transform;
    return To<Vector3>(
        transform, [moved] { return moved->position(); }, [moved](Vector3 p) { moved->SetPosition(p); }, end,
        duration);
}

Tween TweenService::DoMoveX(Transform& transform, float x, float duration) {
    Transform* moved = &transform;
    return To<float>(
        transform, [moved] { return moved->position().x; },
        [moved](float value) {
            // Read afresh at every step, so y and z keep what other code or another tween has set
            // since the last one. Capturing the whole position once would undo those changes.
            Vector3 position = moved->position();
            position.x = value;
            moved->SetPosition(position);
        },
        x, duration);
}

Tween TweenService::DoMoveY(Transform& transform, float y, float duration) {
    Transform* moved = &transform;
    return To<float>(
        transform, [moved] { return moved->position().y; },
        [moved](float value) {
            Vector3 position = moved->position();
            position.y = value;
            moved->SetPosition(position);
        },
        y, duration);
}

// Getter, setter and end must share one space. A world-space getter here would make the value jump
// at the first step under a moved parent.
Tween TweenService::DoLocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* moved = &transform;
    return To<Vector3>(
        transform, [moved] { return moved->localPosition(); },
        [moved](Vector3 p) { moved->SetLocalPosition(p); }, end, duration);
}

Tween TweenService::DoLocalMoveX(Transform& transform, float x, float duration) {
    Transform* moved = &transform;
    return To<float>(
        transform, [moved] { return moved->localPosition().x; },
        [moved](float value) {
            // The same fresh read as in DoMoveX, but of the local position.
            Vector3 position = moved->localPosition();
            position.x = value;
            moved->SetLocalPosition(position);
        },
        x, duration);
}

Tween TweenService::DoLocalMoveY(Transform& transform, float y, float duration) {
    Transform* moved = &transform;
    return To<float>(
        transform, [moved] { return moved->localPosition().y; },
        [moved](float value) {
            // With a DoLocalMoveX running too, that tween writes x, then this one reads the new x
            // back and changes y alone, so the two add up to a diagonal move.
            Vector3 position = moved->localPosition();
            position.y = value;
            moved->SetLocalPosition(position);
        },
        y, duration);
}

Tween TweenService::DoScale(Transform& transform, Vector3 end, float duration) {
    Transform* scaled = &transform;
    return To<Vector3>(
        transform, [scaled] { return scaled->localScale(); },
        [scaled](Vector3 s) { scaled->SetLocalScale(s); }, end, duration);
}

// Scales z as well: 0.5 becomes (0.5, 0.5, 0.5).
Tween TweenService::DoScale(Transform& transform, float uniform, float duration) {
    return DoScale(transform, Vector3(uniform, uniform, uniform), duration);
}

// The shake ends by writing back the position read when it began, so a move other code makes
// meanwhile is lost. Kill without complete skips that write and leaves the transform off its
// start.
Tween TweenService::DoShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
    Transform* shaken = &transform;
    return Shake(
        transform, [shaken] { return shaken->localPosition(); },
        [shaken](Vector3 p) { shaken->SetLocalPosition(p); }, duration, strength, vibrato, randomness,
        snapping, fadeOut);
}

// A strength of 5 becomes (5, 5, 0), as shakes stay in the x-y plane.
Tween TweenService::DoShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
    return DoShakePosition(transform, duration, Vector3(strength, strength, 0), vibrato, randomness, snapping,
                           fadeOut);
}

}  // namespace engine
