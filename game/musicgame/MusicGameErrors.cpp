/*
 * Tells the player and the log about a failure, and leads back to the lobby.
 */
#include "game/musicgame/MusicGameErrors.h"

#include "game/frame/AppLogger.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/popup/PopupManager.h"
#include "game/lobby/LobbyPaths.h"

namespace ScenesScripts::MusicGame {

void ReportError(const std::exception& error) {
    // The report must not hide the error it reports.
    try {
        // The popup comes first, but an exception from it is swallowed so that the log line still
        // gets written.
        Common::PopupManager::PopMessage("错误", error.what());
    } catch (const std::exception&) {
    }
    Common::AppLogger::Log(error.what(), "msg");
}

void BackToLobby() { GameManager::LoadingSceneManager{Lobby::LobbyPaths::LobbyScene}; }

}  // namespace ScenesScripts::MusicGame
