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
#include "game/focus/FocusClockManager.h"
#include "game/focus/FocusPaths.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyPaths.h"
#include "tests/game/account/StartSceneFixture.h"

namespace {

using ScenesScripts::Lobby::GameCanvasManager;

const std::string kShown = engine::StripRichText(GameManager::kPlayInstructions);

bool Says(std::string_view words) { return kShown.find(words) != std::string::npos; }

// The whole app's content: a game counts as built when the app registers its scene.
class PlayInstructionsTest : public ::testing::Test, protected startscreen_test::StartSceneFixture {
protected:
    std::string TextAt(std::string_view path) {
        return harness.Require(path).GetComponent<engine::Text>()->text();
    }
};

TEST_F(PlayInstructionsTest, NameEveryGameOfTheMenuAndSayThatUnbuiltOnesShowANotice) {
    EnterStartScene();
    harness.engine().resources().Instantiate(ScenesScripts::Lobby::LobbyPaths::GameCanvas);
    harness.Step();
    int unbuilt = 0;
    for (const std::string& scene : GameCanvasManager::GameNames) {
        const std::string caption = TextAt("GameCanvas/Frame/Games/Button_" + scene + "/Caption/Text");
        EXPECT_TRUE(Says(caption)) << caption;
        unbuilt += !scenes().Contains(scene);
    }
    if (unbuilt > 0) {
        EXPECT_TRUE(Says("暂未开放")) << "the menu's games that are not built show the not-offered notice";
    }
    if (unbuilt == 0) {
        EXPECT_FALSE(Says("还在制作中")) << "every game of the menu is built now: say so";
    }
}

TEST_F(PlayInstructionsTest, TheFocusClockIsDescribedWithTheWordsItsScreenShows) {
    scenes().LoadScene(ScenesScripts::FocusClock::FocusPaths::FocusClockScene);
    harness.Step(2);
    using ScenesScripts::FocusClock::FocusClockManager;
    for (const char* label : {FocusClockManager::kStartLabel, FocusClockManager::kCancelLabel})
        EXPECT_TRUE(Says(std::string("「") + label + "」")) << label;
    pointer.Click("Canvas/Button_Music");
    harness.RunFor(0.4);
    for (const char* path :
         {"Canvas/MusicCanvas/Panel/TitleBar/Title", "Canvas/MusicCanvas/Panel/Button_Search/Text"}) {
        const std::string words = TextAt(path);
        EXPECT_TRUE(Says("「" + words + "」")) << words;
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
