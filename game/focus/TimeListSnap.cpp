/*
 * Eases a scroll list onto the nearest multiple of itemHeight once it is neither dragged nor
 * gliding fast. Update works the target out afresh each frame from the current position, so
 * nothing is remembered between frames.
 */
#include "game/focus/TimeListSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace ScenesScripts::FocusClock {

namespace {
// Below this speed (layout units a second) the glide is over and the ease takes the list.
constexpr float kRestingSpeed = 240;
constexpr float kEasePerSecond = 14;
}  // namespace

void TimeListSnap::Update() {
    engine::ScrollRect* list = List.TryGet();
    engine::RectTransform* content = list ? list->content() : nullptr;
    // itemHeight is a divisor below, so its default of 0 leaves the list unsnapped.
    if (!content || itemHeight <= 0 || list->dragging() || std::fabs(list->velocity().y) > kRestingSpeed)
        return;
    const float range = std::max(0.0f, content->rect().height - list->viewRect().rect().height);
    engine::Vector2 position = content->anchoredPosition();
    // With items 100 high, position 260 rounds to 300, then is limited to the scrollable range.
    const float target = std::clamp(std::round(position.y / itemHeight) * itemHeight, 0.0f, range);
    if (position.y == target) return;
    // Ends the leftover glide, which would otherwise keep moving the content against the ease.
    list->StopMovement();
    // A 1/60 s frame covers about 23% of the gap; the cap at 1 stops a long frame from
    // overshooting.
    const float step = std::min(1.0f, engine::Engine::Current().time().unscaledDeltaTime * kEasePerSecond);
    position.y += (target - position.y) * step;
    // Fractional steps alone would only creep closer; landing exactly lets the equality test above
    // end the work.
    if (std::fabs(target - position.y) < 0.5f) position.y = target;
    content->SetAnchoredPosition(position);
}

}  // namespace ScenesScripts::FocusClock
