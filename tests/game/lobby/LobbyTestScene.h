#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Text.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/lobby/LobbyContent.h"
#include "game/save/GameDataManager.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/TempDir.h"

namespace lobbytest {

namespace fs = std::filesystem;

/// A headless 1920 × 1080 window with the lobby's content, the popups and the loading canvas
/// registered, a fresh data folder and a resource folder holding only the sounds (every
/// picture is missing and shown as plain colour). The save record in memory starts new and
/// is reset again afterwards.
struct LobbyFixture {
    static constexpr double kMoveSoundSeconds = 0.8;

    LobbyFixture() : harness({resources.Path()}) {
        WriteSound("Audio/Effict/LobbyCameraMove", kMoveSoundSeconds);
        WriteSound("Audio/Effict/click", 0.1);
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        GameManager::GameDataManager::GameData = {};
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        ScenesScripts::Lobby::RegisterLobbyContent(harness.engine());
    }
    ~LobbyFixture() { GameManager::GameDataManager::GameData = {}; }

    void WriteSound(const std::string& path, double seconds) {
        const fs::path file = resources / (path + ".wav");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << audio_fixtures::Wav(8000, 1, 8, static_cast<std::uint32_t>(seconds * 8000));
    }
    void WriteSaveFile(const std::string& text) {
        std::ofstream(data / "gameData.json", std::ios::binary) << text;
    }

    /// Enters the lobby and lets its first frames run (the nickname check's file read included).
    void EnterLobby() {
        harness.engine().scenes().LoadScene("Game-Lobby");
        harness.Step(2);
        Settle();
    }
    /// Lets finished background work reach the main thread.
    void Settle() {
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }

    /// The open message popup's title and content, "" when none is open.
    std::string MessageText() {
        engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
        if (!popup) return "";
        auto* controller = popup->GetComponent<Common::PopupMessageControler>();
        return controller->Title->text() + "|" + controller->Content->text();
    }

    testing_support::TempDir data;
    testing_support::TempDir resources;
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
};

inline constexpr const char* kNotOffered = "信息|该功能当前版本暂未开放，请等待后续更新！";

}  // namespace lobbytest
