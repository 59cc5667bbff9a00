#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/lobby/LobbyContent.h"
#include "game/musicgame/FoodManager.h"
#include "game/musicgame/MusicGameContent.h"
#include "game/musicgame/MusicGameManager.h"
#include "game/musicgame/MusicGamePaths.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/TempDir.h"

namespace musicgame_test {

namespace fs = std::filesystem;
using ScenesScripts::MusicGame::FoodManager;
using ScenesScripts::MusicGame::MusicGameManager;

inline constexpr const char* kList = "MainCanvas/GamePanel-Mask/Panel/List/Viewport/Content";
inline constexpr const char* kStart = "MainCanvas/GamePanel-Mask/Panel/Button_Start";

/// A headless 1920 × 1080 window with the rhythm game, the lobby, the popups and the loading
/// screen registered, on the packaged content with a folder of its own in front of it for test
/// songs. Every process-wide state starts fresh and is reset afterwards.
struct MusicGameFixture {
    MusicGameFixture() : harness(Roots()) {
        engine::ResetProcessState();
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        ScenesScripts::Lobby::RegisterLobbyContent(harness.engine());
        ScenesScripts::MusicGame::RegisterMusicGameContent(harness.engine());
    }
    ~MusicGameFixture() { engine::ResetProcessState(); }

    std::vector<fs::path> Roots() {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        std::vector<fs::path> roots{songs.Path()};
        for (const fs::path& root : engine::Platform::ResourceRoots()) roots.push_back(root);
        return roots;
    }

    void Write(const std::string& path, const std::string& bytes) {
        const fs::path file = songs / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    /// A test song of that length (a quiet tone at a low rate) with its beat map, listed alone.
    void WriteSong(const std::string& id, double seconds, const std::string& beats) {
        Write(ScenesScripts::MusicGame::MusicGamePaths::Song(id) + ".wav",
              audio_fixtures::Wav(8000, 1, 8, static_cast<std::uint32_t>(seconds * 8000)));
        Write(ScenesScripts::MusicGame::MusicGamePaths::BeatMap(id) + ".json", beats);
        listed += "<song><name>测试歌曲 " + id + "</name><id>" + id + "</id></song>";
        Write(std::string(ScenesScripts::MusicGame::MusicGamePaths::SongList) + ".xml",
              "<songs>" + listed + "</songs>");
    }

    void Enter() {
        harness.engine().scenes().LoadScene(ScenesScripts::MusicGame::MusicGamePaths::Scene);
        harness.Step(2);
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }
    /// Picks the song, presses start and runs until it plays (the list slides away first).
    void Play(const std::string& id) {
        pointer.Click(std::string(kList) + "/" + id);
        pointer.Click(kStart);
        ASSERT_TRUE(harness.RunUntil([] { return MusicGameManager::IsPlaying; }, 2));
    }

    MusicGameManager& Manager() { return *MusicGameManager::OnEventSystem(); }
    engine::AudioSource& Song() { return Manager().AudioPlayer.Get(); }
    std::vector<FoodManager*> Foods() {
        std::vector<FoodManager*> foods;
        engine::GameObject& panel = harness.Require("MainCanvas/Panel");
        for (std::size_t i = 0; i < panel.childCount(); ++i) {
            if (auto* food = panel.GetChild(i).GetComponent<FoodManager>()) foods.push_back(food);
        }
        return foods;
    }
    static bool Open(const char* panel) { return engine::GameObject::Find(panel) != nullptr; }
    /// The open message popup's title and content, "" when none is open.
    static std::string MessageText() {
        engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
        if (!popup) return "";
        auto* controller = popup->GetComponent<Common::PopupMessageControler>();
        return controller->Title->text() + "|" + controller->Content->text();
    }
    /// An object under "MainCanvas" by relative path, shown or hidden.
    engine::GameObject& InCanvas(const std::string& path) {
        engine::GameObject* found = harness.Require("MainCanvas").FindDescendant(path);
        if (!found) throw std::runtime_error("MainCanvas has no " + path);
        return *found;
    }
    std::string TextOf(const std::string& path) {
        return harness.Require(path).GetComponent<engine::Text>()->text();
    }

    testing_support::TempDir data;
    testing_support::TempDir songs;
    std::string listed;
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};
};

}  // namespace musicgame_test
