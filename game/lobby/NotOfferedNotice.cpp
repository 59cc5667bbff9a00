/*
 * Shows one fixed popup message, so that its wording is kept in a single place.
 */
#include "game/lobby/NotOfferedNotice.h"

#include "game/frame/popup/PopupManager.h"

namespace ScenesScripts::Lobby {

void ShowNotOfferedNotice() {
    Common::PopupManager::PopMessage("信息", "该功能当前版本暂未开放，请等待后续更新！");
}

}  // namespace ScenesScripts::Lobby
