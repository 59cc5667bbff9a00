// The play instructions against the app they describe: the menu's games, what pressing them does,
// and the controls.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "game/account/PlayInstructionsText.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyPaths.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace {

using ScenesScripts::Lobby::GameCanvasManager;

const std::string kShown = engine::StripRichText(GameManager::kPlayInstructions);

bool Says(std::string_view words) { return kShown.find(words) != std::string::npos; }

class PlayInstructionsTest : public ::testing::Test, protected lobbytest::LobbyFixture {};

TEST_F(PlayInstructionsTest, NameEveryGameOfTheMenuAndSayThatUnbuiltOnesShowANotice) {
    WriteSaveFile(R"({"Name":"小明"})");
    EnterLobby();
    harness.engine().resources().Instantiate(ScenesScripts::Lobby::LobbyPaths::GameCanvas);
    harness.Step();
    int unbuilt = 0;
    for (const std::string& scene : GameCanvasManager::GameNames) {
        const std::string caption =
            harness.Require("GameCanvas/Frame/Games/Button_" + scene + "/Caption/Text")
                .GetComponent<engine::Text>()
                ->text();
        EXPECT_TRUE(Says(caption)) << caption;
        unbuilt += !harness.engine().scenes().Contains(scene);
    }
    if (unbuilt > 0) {
        EXPECT_TRUE(Says("暂未开放")) << "the menu's games that are not built show the not-offered notice";
    }
    if (unbuilt == 0) {
        EXPECT_FALSE(Says("还在制作中")) << "every game of the menu is built now: say so";
    }
}

TEST(PlayInstructionsTextTest, DescribeTheControlsThereAreAndNoneThatAreNot) {
    for (const char* control :
         {"箭头按钮", "点击屏幕", "空格键", "回车键", "Esc", "F11", "鼠标滚轮", "玩法说明"}) {
        EXPECT_TRUE(Says(control)) << control;
    }
    // The room is moved by its arrow buttons only.
    EXPECT_FALSE(Says("拖动"));
    EXPECT_FALSE(Says("滑动"));
}

}  // namespace
