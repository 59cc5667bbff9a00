/*
 * Connects a finished card to the keyboard, handing Escape to the popup layer on its parent and
 * Tab to a new AccountPanelKeys.
 */
#include "game/account/AccountPanelTemplates.h"

#include "engine/core/GameObject.h"
#include "game/account/AccountPanelKeys.h"
#include "game/frame/popup/PopupLayer.h"

namespace GameManager::AccountPanelTemplates {

void WireKeys(engine::GameObject& card, std::function<void()> close,
              std::initializer_list<engine::GameObject*> tabOrder) {
    if (engine::GameObject* root = card.parent()) {
        // Without a parent that carries a PopupLayer, close is not stored and only Tab is wired.
        if (auto* layer = root->GetComponent<Common::PopupLayer>()) layer->onEscape = std::move(close);
    }
    auto& keys = card.AddComponent<AccountPanelKeys>();
    for (engine::GameObject* control : tabOrder) keys.tabOrder.emplace_back(control);
}

}  // namespace GameManager::AccountPanelTemplates
