/*
 * Colours a menu tab by polling: a click only stores the tab's object name in the shared id, and
 * each tab compares that id with its own name in its Update, so no tab has to notify the others.
 * Tabs whose objects share a name light up together.
 */
#include "game/frame/MenuComponentController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SupperButton.h"

namespace Common {

void MenuComponentController::Awake() { ThisButton = GetComponent<OBJScripts::SupperButton>(); }

void MenuComponentController::Button_Click() { id = gameObject().name(); }

void MenuComponentController::Update() {
    const bool selected = id == gameObject().name();
    const engine::Color labelColor = selected ? engine::Color::White() : HighColor;
    const engine::Color fillColor = selected ? HighColor : engine::Color::White();
    if (ThisButton) {
        if (auto* label = ThisButton->gameObject().GetComponentInChildren<engine::Text>())
            label->SetColor(labelColor);
    }
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(fillColor);
}

}  // namespace Common
