/*
 * Fills the song selection once, when the scene starts: it loads and parses the list, then makes
 * one row per song in list order and copies the title and id into it.
 */
#include "game/musicgame/MusicListManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/musicgame/ListItemController.h"
#include "game/musicgame/MusicGameErrors.h"
#include "game/musicgame/MusicGamePaths.h"
#include "game/musicgame/SongList.h"

namespace ScenesScripts::MusicGame {

void MusicListManager::Start() {
    engine::Resources& resources = engine::Engine::Current().resources();
    std::vector<SongEntry> songs;
    try {
        // Loading and parsing share one try block, so either failure is reported. Parsing gives
        // the whole list or throws, hence no partly filled column.
        songs = ParseSongList(resources.Load<engine::TextAsset>(MusicGamePaths::SongList)->text);
    } catch (const std::exception& error) {
        ReportError(error);
        return;
    }
    engine::Transform* content = ContentPanel.TryGet();
    for (const SongEntry& song : songs) {
        engine::GameObject& item = resources.Instantiate(MusicGamePaths::Item, content);
        auto* controller = item.GetComponent<ListItemController>();
        // Walks the raw children so that each pair reaches the log. If "name" or "id" occurs
        // twice, the later value wins.
        for (const auto& [name, value] : song.children) {
            if (name == "name" && controller && controller->Title) controller->Title->SetText(value);
            if (name == "id") {
                item.SetName(value);
                if (controller) controller->id = value;
            }
            engine::Debug::Log(name + " : " + value);
        }
    }
}

void MusicListManager::Button_Click_Close() { BackToLobby(); }

}  // namespace ScenesScripts::MusicGame
