/*
 * Checks what becomes of message pop-ups requested while the active scene is about to go away. The
 * fixture registers the start, loading and pop-up content plus a small lobby scene, and the test
 * then walks from the logo through "Game-Init" to the lobby. At every stop it compares two views
 * of the same messages: the count still held and the pop-ups present in the active scene. A
 * message should be in one view or the other, never lost or shown in a scene that is passing by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/popup/HeldMessages.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using Common::HeldMessages;

class HeldMessagesTest : public ::testing::Test {
protected:
    HeldMessagesTest() {
        GameManager::RegisterStartupContent(harness.engine());
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        scenes().Register({"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
    }
    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }
    /// "title|content" of the message pop-ups of the active scene, in creation order.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
            for (auto* popup : root->GetComponentsInChildren<Common::PopupMessageControler>()) {
                shown.push_back(popup->Title->text() + "|" + popup->Content->text());
            }
        }
        return shown;
    }

    // Must stay above harness: members are initialised in declaration order, and harness takes its
    // resource roots from environment.
    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
};

TEST_F(HeldMessagesTest, MessagesWaitOutTheLogoAndSceneSwitchesAndAreShownWhereThePlayerStays) {
    scenes().LoadScene(0);
    harness.Step();
    ASSERT_EQ(ActiveScene(), "Logo");
    HeldMessages::PopMessage("A", "1");
    HeldMessages::PopMessage("B", "2");
    harness.Step();
    EXPECT_TRUE(Shown().empty()) << "the logo passes by, and its pop-ups with it";
    EXPECT_EQ(HeldMessages::HeldCount(), 2u);

    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Init"; }));
    // One more frame after the switch gives the new scene the chance to show what was held.
    harness.Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A|1", "B|2"}));
    EXPECT_EQ(HeldMessages::HeldCount(), 0u);

    // While a switch replaces the start scene, a message waits for the next one.
    GameManager::LoadingSceneManager("Game-Lobby");
    HeldMessages::PopMessage("C", "3");
    // Still the two pop-ups of the old scene, A and B, so C has not been added to a scene that is
    // being replaced.
    EXPECT_EQ(Shown().size(), 2u);
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
    harness.Step();
    EXPECT_EQ(Shown(), std::vector<std::string>{"C|3"});

    // On a screen that stays, at once.
    HeldMessages::PopMessage("D", "4");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"C|3", "D|4"}));
}

}  // namespace
