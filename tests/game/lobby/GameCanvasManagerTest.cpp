/*
 * Checks the game menu that opens over the lobby: its buttons either start a scene or show a
 * notice, and its close button removes it. The fixture enters the lobby and instantiates the menu
 * from its template, and the tests click by object path. Whether a game is offered depends on a
 * scene of that name being registered with the scene manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyPaths.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

class GameCanvasManagerTest : public ::testing::Test, protected lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        // With a name in the save file the lobby opens without its naming panel.
        WriteSaveFile(R"({"Name":"小明"})");
        EnterLobby();
        menu = harness.engine().resources().Instantiate(LobbyPaths::GameCanvas);
        harness.RunFor(0.5);
    }
    bool Switching() { return engine::GameObject::Find("LoadingSceneManagerCanvas") != nullptr; }

    engine::Ref<engine::GameObject> menu;
};

TEST_F(GameCanvasManagerTest, EveryGameButtonCarriesItsSceneAndAMissingSceneGetsTheNotice) {
    for (const std::string& scene : GameCanvasManager::GameNames) {
        SCOPED_TRACE(scene);
        pointer.Click("GameCanvas/Frame/Games/Button_" + scene);
        harness.Step();
        EXPECT_EQ(MessageText(), lobbytest::kNotOffered);
        EXPECT_FALSE(Switching());
        // The notice is destroyed each round, so the next button is checked against its own
        // message and not the one left from before.
        engine::Destroy(harness.Require("Popup_Message"));
        harness.Step();
    }
}

TEST_F(GameCanvasManagerTest, AGameWhoseSceneExistsSwitchesBehindTheLoadingScreen) {
    // Registering the scene is all that turns the notice into a switch; its Runner object serves
    // as the sign that it has loaded.
    harness.engine().scenes().Register({"Jump", [](engine::Scene& scene) { scene.CreateRoot("Runner"); }});
    pointer.Click("GameCanvas/Frame/Games/Button_Jump");
    EXPECT_EQ(MessageText(), "");
    EXPECT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("Runner") != nullptr; }, 5));
    EXPECT_EQ(harness.engine().scenes().GetActiveScene().name(), "Jump");
}

TEST_F(GameCanvasManagerTest, CloseRemovesTheMenu) {
    pointer.Click("GameCanvas/Frame/Button_Close");
    harness.Step();
    EXPECT_FALSE(menu);
    // Only the menu goes; the lobby's own canvas stays.
    EXPECT_NE(engine::GameObject::Find("MainCanvas"), nullptr);
}

}  // namespace
}  // namespace ScenesScripts::Lobby
