/*
 * Plays the match-3 scene through its manager, from choosing a mode to leaving for the lobby. The
 * tests press buttons and keys or call the manager directly, advance simulated time past the
 * animations, then look at scene objects, static game state and popup texts. ScoreProbe listens to
 * the same score event as the game, which gives an independent sum to hold against the panel's
 * total. Each test enters a newly loaded scene through SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/minigames/match3/EventDef.h"
#include "game/minigames/match3/EventDispatcher.h"
#include "tests/game/minigames/match3/Match3Fixture.h"
#include "tests/support/StepUntil.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {
namespace {

/// Counts the points the board hands out.
class ScoreProbe : public engine::Component {
public:
    int points = 0;
    // The first argument must hold exactly an int; any_cast throws for another type, even a
    // related one such as long.
    void OnScore(const EventArgs& args) { points += std::any_cast<int>(args.at(0)); }

protected:
    void Awake() override {
        EventDispatcher::instance().Regist(EventDef::EVENT_ADD_SCORE,
                                           MyEventHandler(*this, &ScoreProbe::OnScore));
    }
    void OnDestroy() override {
        // The dispatcher is reached through a global instance, so the probe takes its handler out
        // before it goes. The handler is built anew from the same object and method as in Awake.
        EventDispatcher::instance().UnRegist(EventDef::EVENT_ADD_SCORE,
                                             MyEventHandler(*this, &ScoreProbe::OnScore));
    }
};

class XiaoLeManagerTest : public ::testing::Test, protected match3test::Match3Fixture {
protected:
    void SetUp() override { EnterScene(); }
    std::string Scene() { return harness.engine().scenes().GetActiveScene().name(); }
    // Joins title and content with a bar, so one comparison covers both; an empty string means
    // that no message popup was found.
    std::string MessageText() {
        engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
        if (!popup) return "";
        auto* message = popup->GetComponentInChildren<Common::PopupMessageControler>();
        return message->Title->text() + "|" + message->Content->text();
    }
    engine::testing::Keyboard keyboard{harness};
};

TEST_F(XiaoLeManagerTest, TheModePanelSlidesAwayAndTheBoardStartsByClearingItsOwnRuns) {
    // The probe is added before the mode is chosen, so that it also hears the points of the
    // start-up cascade.
    auto& probe = harness.engine().scenes().GetActiveScene().CreateRoot("Probe").AddComponent<ScoreProbe>();
    Manager().boardSeed = 3;
    pointer.Click("MainCanvas/GameStarttingBoard/Button_Infinity");
    // A second press while the panel slides does not lay a second board.
    pointer.Click("MainCanvas/GameStarttingBoard/Button_Limit");
    // The two checks bracket the end of the slide: at 0.3 s there is no board and no game, and
    // 0.15 s later the panel is hidden at -1000 and the game runs.
    harness.RunFor(0.3);
    EXPECT_EQ(engine::GameObject::Find("Play"), nullptr);
    EXPECT_FALSE(XiaoLeManager::IsGaming);
    harness.RunFor(0.15);
    engine::GameObject* panel = harness.Require("MainCanvas").FindDescendant("GameStarttingBoard");
    EXPECT_EQ(engine::RectOf(*panel).anchoredPosition().y, -1000);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(harness.Require("MainCanvas").FindDescendant("GameBoard")->activeSelf());
    EXPECT_TRUE(XiaoLeManager::IsGaming);
    int boards = 0;
    // Counts by name over the roots, since Require("Play") would be satisfied by one board even if
    // the second press had laid another.
    for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
        boards += root->name() == "Play";
    EXPECT_EQ(boards, 1);

    auto& board = *harness.Require("Play").GetComponentInChildren<FruitSpawner>();
    harness.Step();  // the board fills itself when it first runs
    // Stops the test if the cascade has not settled within 30 s; the counts and the score below
    // mean something only on a board at rest.
    ASSERT_TRUE(harness.RunUntil([&] { return board.runningRoutines() == 0; }, 30));
    EXPECT_EQ(harness.Require("Play").GetComponentsInChildren<FruitItem>().size(), 63u);
    EXPECT_FALSE(HasRun(board.FruitTypes()));
    EXPECT_EQ(GamePanel::m_totalScore, probe.points) << "the fill's own runs score too";
    // An endless game has no end of its own.
    harness.RunFor(61);
    EXPECT_NE(engine::GameObject::Find("Play"), nullptr);
    EXPECT_EQ(MessageText(), "");
}

TEST_F(XiaoLeManagerTest, EveryRemovalShowsOneOfTheFivePicturesButOnlyDuringAGame) {
    XiaoLeManager& manager = Manager();
    ASSERT_EQ(manager.Velkie_Medium.size(), 5u);
    engine::Image& picture = *manager.Velkie_Img;
    const auto shown = picture.sprite();
    manager.ChangeVelkie();
    EXPECT_EQ(picture.sprite(), shown) << "no game, no change";
    StartEndless();
    // Repeated because one call shows just one picture; whichever is picked, it must come from the
    // list.
    for (int i = 0; i < 20; ++i) {
        manager.ChangeVelkie();
        EXPECT_NE(std::find(manager.Velkie_Medium.begin(), manager.Velkie_Medium.end(), picture.sprite()),
                  manager.Velkie_Medium.end());
    }
}

TEST_F(XiaoLeManagerTest, EscapeClosesTheEndPopupFirstThenLeavesForTheLobby) {
    // No points have been scored, hence the 0 in the expected text. The 0.6 s waits let the popup
    // finish opening and closing before it is read.
    Manager().Call_Limit();  // a timed game's end, here without a board
    harness.RunFor(0.6);
    ASSERT_EQ(MessageText(), "游戏结束|您的得分为：0");
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    EXPECT_EQ(MessageText(), "");
    // The first Escape is used up by the popup: the scene is still the same, and it takes a second
    // press to leave.
    EXPECT_EQ(Scene(), "XiaoXiaoLe");
    keyboard.Press(engine::KeyCode::Escape);
    // Changing scenes takes more than the frame of the key press, so the test steps until the
    // lobby is the active scene.
    EXPECT_TRUE(testing_support::StepUntil(harness, [&] { return Scene() == "Game-Lobby"; }));
}

TEST_F(XiaoLeManagerTest, ATimedEndThatCannotSlideThePanelBackSaysSoInAnErrorPopup) {
    XiaoLeManager& manager = Manager();
    // Emptying the handle makes the slide back fail; the reason must then reach the player as the
    // popup's content.
    manager.GameStarttingBoard.Reset();
    manager.Call_Limit();
    harness.Step();
    EXPECT_EQ(MessageText(), "错误|错误信息：the mode panel is gone");
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
