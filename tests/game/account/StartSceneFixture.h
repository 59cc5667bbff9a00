#pragma once

// The start scene as the app builds it, headless: a data folder, every template of the
// app, a player settings store, and a stand-in lobby when the app has none registered.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "game/GameContent.h"
#include "game/frame/ServerManager.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/game/frame/StartupTestSupport.h"

namespace startscreen_test {

class StartSceneFixture {
public:
    /// `settings`: deployment settings text ("[services]\ngame_url = ..."); none means no
    /// game service.
    explicit StartSceneFixture(const std::string& settings = "") {
        UseDeploymentSettings(settings);
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterGameContent(harness.engine());
        if (!scenes().Contains("Game-Lobby")) {
            scenes().Register({"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("StandInLobby"); }});
        }
        GameManager::ServerManager::Config::GameCommonConfig =
            std::make_shared<Common::IniConfig>(SettingsFile());
    }
    ~StartSceneFixture() { GameManager::ServerManager::Config::GameCommonConfig.reset(); }

    /// Replaces the deployment settings; the data folder stays.
    void UseDeploymentSettings(const std::string& settings) {
        engine::Platform::Configure({.dataDir = environment.data.Path()},
                                    engine::Settings::FromText(settings, {}));
    }

    /// Loads "Game-Init" and runs its first frame.
    void EnterStartScene() {
        scenes().LoadScene("Game-Init");
        harness.Step();
    }

    std::filesystem::path SettingsFile() const {
        return environment.data / "Config" / "GameCommonConfig.ini";
    }
    Common::IniConfig& Store() { return *GameManager::ServerManager::Config::GameCommonConfig; }
    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }
    engine::GameObject* Find(std::string_view path) { return engine::GameObject::Find(path); }

    /// Until the condition holds, runs a frame whenever worker or network threads handed
    /// work to the main thread, so no game time passes while a loopback server's reply is
    /// on its way; false after ten seconds of real time.
    template <class Condition>
    bool StepUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (harness.engine().mainThread().Empty()) {
                std::this_thread::yield();
            } else {
                harness.Step();
            }
        }
        return true;
    }

    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};
};

}  // namespace startscreen_test
