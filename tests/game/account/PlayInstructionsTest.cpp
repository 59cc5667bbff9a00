// The play instructions against the app they describe: the menu's games with their controls,
// the screens the lobby opens, and the controls there are.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "game/GameContent.h"
#include "game/account/PlayInstructionsText.h"
#include "game/focus/FocusClockManager.h"
#include "game/focus/FocusPaths.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyPaths.h"
#include "tests/game/account/StartSceneFixture.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace {

using ScenesScripts::Lobby::GameCanvasManager;
namespace LobbyPaths = ScenesScripts::Lobby::LobbyPaths;

// Rich-text tags are stripped so that a phrase is found even where markup splits it. This runs
// during static initialization, so kPlayInstructions must be usable by then.
const std::string kShown = engine::StripRichText(GameManager::kPlayInstructions);

// An exact substring search over the whole text: punctuation and the corner brackets count, and a
// match on any line will do.
bool Says(std::string_view words) { return kShown.find(words) != std::string::npos; }

std::vector<std::string> ShownLines() {
    std::vector<std::string> lines;
    std::istringstream in(kShown);
    // Splitting drops the line breaks but keeps blank lines between paragraphs as empty strings.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The line that describes a game: "· <caption>：…", "" when there is none.
std::string LineOfGame(const std::string& caption) {
    for (const std::string& line : ShownLines()) {
        // The bullet in front and the full-width colon behind make the caption match as a whole,
        // so a caption that is just the beginning of another game's name does not pick up that
        // game's line.
        if (line.starts_with("· " + caption + "：")) return line;
    }
    return "";
}

// What the player does in each game of the menu, as its own start panel says it.
const std::map<std::string, std::vector<std::string>> kGameControls{
    {"FocusClock", {"鼠标滚轮", "分钟", "秒", "「开始」", "倒计时"}},
    {"XiaoXiaoLe", {"拖向相邻的格子", "三个"}},
    {"DuiGaoGao", {"拖出一条线", "蜜蜂"}},
    {"MusicGame", {"选一首歌", "点它"}},
    {"Jump", {"跳跃按钮", "空格键", "方向键上"}},
};
// The games whose play is a drag.
const std::vector<std::string> kDraggedGames{"消消乐", "画线护狗"};

class PlayInstructionsTest : public ::testing::Test, protected lobbytest::LobbyFixture {};

// Captions are read from the live menu, so renaming a game there without changing the instructions
// fails here.
TEST_F(PlayInstructionsTest, GiveEveryGameOfTheMenuALineWithItsControls) {
    WriteSaveFile(R"({"Name":"小明"})");
    EnterLobby();
    harness.engine().resources().Instantiate(LobbyPaths::GameCanvas);
    harness.Step();
    // The scene name serves twice: it finds the button and it is the key into kGameControls.
    // "Jump" leads to Button_Jump, whose caption picks the line, and that line must then name the
    // jump button, the space key and the up arrow. A game added to GameNames therefore needs an
    // entry in kGameControls as well as a line in the text.
    for (const std::string& scene : GameCanvasManager::GameNames) {
        const std::string caption =
            harness.Require("GameCanvas/Frame/Games/Button_" + scene + "/Caption/Text")
                .GetComponent<engine::Text>()
                ->text();
        const std::string line = LineOfGame(caption);
        ASSERT_FALSE(line.empty()) << "no line \"· " << caption << "：…\"";
        const auto controls = kGameControls.find(scene);
        // Has to be a fatal check, because the loop below dereferences the iterator.
        ASSERT_NE(controls, kGameControls.end()) << scene << ": a game of the menu this test does not know";
        for (const std::string& words : controls->second)
            EXPECT_NE(line.find(words), std::string::npos) << line;
    }
    // The text may not put a game off as "not open yet" or "still being made".
    EXPECT_FALSE(Says("暂未开放"));
    EXPECT_FALSE(Says("还在制作中"));
}

// Registering the content is enough here: the templates are looked up, not instantiated, so no
// scene is loaded. Each pair ties a button's words in the text to the screen's template path.
TEST(PlayInstructionsTextTest, TheScreensTheyDescribeAreTheAppsOwn) {
    engine::testing::Harness harness;
    GameManager::RegisterGameContent(harness.engine());
    const engine::Resources& resources = harness.engine().resources();
    struct Screen {
        const char* words;
        const char* path;
    };
    for (const Screen& screen :
         {Screen{"「聊天」", LobbyPaths::AIChatCanvas}, Screen{"「领养」", LobbyPaths::PetSelectCanvas},
          Screen{"「测试天气」", LobbyPaths::SettingCanvas}, Screen{"「游戏」", LobbyPaths::GameCanvas}}) {
        EXPECT_TRUE(Says(screen.words)) << screen.words;
        EXPECT_TRUE(resources.HasTemplate(screen.path)) << screen.path;
    }
}

// The whole app's content, from the start screen.
class FocusInstructionsTest : public ::testing::Test, protected startscreen_test::StartSceneFixture {
protected:
    std::string TextAt(std::string_view path) {
        // The component is used unchecked, so the path must name the object that carries the Text
        // itself, not a parent of it.
        return harness.Require(path).GetComponent<engine::Text>()->text();
    }
};

// The start and cancel labels come from the manager's constants, while the music panel's title and
// search button are read from the screen, which is why that panel has to be opened first.
TEST_F(FocusInstructionsTest, TheFocusClockIsDescribedWithTheWordsItsScreenShows) {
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
    for (const char* control : {"箭头按钮", "点击屏幕", "空格键", "回车键", "「发送」", "「领养」",
                                "退出登录", "Esc", "F11", "鼠标滚轮", "玩法说明"}) {
        EXPECT_TRUE(Says(control)) << control;
    }
    // Only match-3 and the draw-line puzzle are played by dragging; the room, the pets and the
    // lists move by buttons and the wheel.
    for (const std::string& line : ShownLines()) {
        // Looks for the character for "drag". A line that has it must begin with the bullet and
        // caption of one of kDraggedGames, so a drag mentioned in a general paragraph fails.
        if (line.find("拖") == std::string::npos) continue;
        bool dragged = false;
        for (const std::string& game : kDraggedGames) dragged |= line.starts_with("· " + game + "：");
        EXPECT_TRUE(dragged) << "dragging named outside the games played by dragging: " << line;
    }
    // The converse of the loop above: both dragged games must mention dragging. A missing line
    // fails as well, since LineOfGame then gives "", in which nothing is found.
    for (const std::string& game : kDraggedGames)
        EXPECT_NE(LineOfGame(game).find("拖"), std::string::npos) << game;
    // "Swiping" would be another way to promise a gesture, one the search for "drag" does not
    // catch.
    EXPECT_FALSE(Says("滑动"));
}

}  // namespace
