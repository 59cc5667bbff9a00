#include "game/account/AccountPanelTemplates.h"

#include "engine/core/GameObject.h"
#include "game/account/AccountPanelKeys.h"
#include "game/account/AccountPanelLook.h"

namespace GameManager::AccountPanelTemplates {

void WireKeys(engine::GameObject& card, std::function<void()> close,
              std::initializer_list<engine::GameObject*> tabOrder) {
    auto& keys = card.AddComponent<AccountPanelKeys>();
    keys.onEscape = close;
    for (engine::GameObject* control : tabOrder) {
        keys.tabOrder.emplace_back(control);
        AccountPanelLook::EscapeRuns(*control, close);
    }
}

}  // namespace GameManager::AccountPanelTemplates
