/*
 * Fills a scrollable label from the history the player has gathered, then keeps the scroll content
 * as tall as that label until the view is closed.
 */
#include "game/story/GalController_Reply.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/story/GalManager.h"

namespace ScenesScripts::GalPlot {

void GalController_Reply::Start() {
    std::string history;
    // Read once on opening, so lines added later do not appear in this view. Each entry ends with
    // a line break.
    for (const std::string& line : GalManager::PlotHistory) history += line + "\n";
    if (auto* label = ReplyText->gameObject().GetComponent<engine::Text>())
        label->SetText(std::move(history));
    ReplyText->SetAnchoredPosition3D({0, 0, 0});
    Content->SetAnchoredPosition3D({-714, Content->rect().height, 0});
    if (Scrollbar) Scrollbar->SetValue(0);
}

void GalController_Reply::Update() {
    // Copied every frame, so the scroll range follows the label whenever its height changes.
    Content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, ReplyText->rect().height);
}

void GalController_Reply::Button_Click_Close() { engine::Destroy(gameObject()); }

}  // namespace ScenesScripts::GalPlot
