/*
 * Scrolls the backgrounds in an endless loop during a run, with Awake measuring the widths by
 * which Update wraps them.
 */
#include "game/minigames/runner/Maplogic.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {

void Maplogic::Awake() {
    imageWidths.clear();
    for (const auto& background : backgrounds) {
        const engine::RectTransform* rect = background.TryGet();
        // A lost background still gets an entry, so both lists keep the same indices.
        imageWidths.push_back(rect ? rect->rect().width : 0);
    }
}

void Maplogic::Update() {
    if (!MiniGameRunStruct_Jump::GameState) return;
    const float step = MiniGameRunStruct_Jump::GameSpeed * engine::Time::deltaTime();
    const float count = static_cast<float>(backgrounds.size());
    for (std::size_t i = 0; i < backgrounds.size() && i < imageWidths.size(); ++i) {
        engine::RectTransform* rect = backgrounds[i].TryGet();
        if (!rect) continue;
        engine::Vector2 position = rect->anchoredPosition();
        position.x -= step;
        // Adding the row's whole length keeps the overshoot, so no gap opens: with three of 1920,
        // -1925 becomes 3835. This relies on equal widths.
        if (position.x <= -imageWidths[i]) position.x += imageWidths[i] * count;
        rect->SetAnchoredPosition(position);
    }
}

}  // namespace ScenesScripts::MiniGame::Jump
