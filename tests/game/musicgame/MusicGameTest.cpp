/*
 * Plays the rhythm game through its real scene, with simulated clicks and key presses, and checks
 * what a player would see and hear. A test writes its songs first, then enters the scene, since
 * the list is built on entry, and then picks and starts a song. From there it advances the harness
 * clock and looks at the foods, the score, the panels and the audio source. The selected song, the
 * score and the playing flag are static, so they outlive a scene, and the fixture resets them
 * between tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "game/lobby/LobbyPaths.h"
#include "game/musicgame/ListItemController.h"
#include "tests/game/musicgame/MusicGameFixture.h"

namespace ScenesScripts::MusicGame {
namespace {

using musicgame_test::kList;
using musicgame_test::kStart;

class MusicGameTest : public ::testing::Test, protected musicgame_test::MusicGameFixture {
protected:
    // The list panel rests at (0, 0) and slides down to (0, −1000) when a song starts, so this
    // position tells whether the list is in place, moving or away.
    engine::Vector2 ListPanelPosition() {
        return engine::RectOf(InCanvas("GamePanel-Mask/Panel")).anchoredPosition();
    }
    // The circle is looked up from its list item because it has to be found while hidden too; its
    // own active flag is the mark.
    bool Marked(const std::string& id) {
        return harness.Require(std::string(kList) + "/" + id).FindDescendant("Circle")->activeSelf();
    }
};

TEST_F(MusicGameTest, TheLobbysGameMenuOpensTheGameBehindTheLoadingScreen) {
    WriteSong("1", 5, "[]");
    std::ofstream(data / "gameData.json", std::ios::binary) << R"({"Name":"小明"})";  // named already
    harness.engine().scenes().LoadScene("Game-Lobby");
    harness.Step(2);
    startup_test::DrainWorkers(harness.engine().workers());
    harness.Step(2);
    harness.engine().resources().Instantiate(Lobby::LobbyPaths::GameCanvas);
    harness.RunFor(0.5);
    pointer.Click("GameCanvas/Frame/Games/Button_MusicGame");
    EXPECT_EQ(MessageText(), "");
    // The scene changes behind the loading screen, so the wait is for a list item, which exists
    // once the new scene has read its song list. Checking the scene's name alone would not show
    // that the list was filled.
    ASSERT_TRUE(
        harness.RunUntil([] { return engine::GameObject::Find(std::string(kList) + "/1") != nullptr; }, 10));
    EXPECT_EQ(harness.engine().scenes().GetActiveScene().name(), MusicGamePaths::Scene);
}

TEST_F(MusicGameTest, StartingWithoutASongAsksForOneAndChangesNothing) {
    WriteSong("1", 5, "[]");
    Enter();
    EXPECT_EQ(TextOf(std::string(kList) + "/1/Title"), "测试歌曲 1");
    pointer.Click(kStart);
    harness.RunFor(1);
    EXPECT_EQ(MessageText(), "提示|请选择歌曲项目进行演奏。");
    EXPECT_FALSE(MusicGameManager::IsPlaying);
    EXPECT_TRUE(InCanvas("GamePanel-Mask").activeSelf());
    // A full second has passed, longer than the slide takes, so a panel still at the origin means
    // that no start is under way.
    EXPECT_EQ(ListPanelPosition(), engine::Vector2(0, 0));
}

TEST_F(MusicGameTest, TheSelectionIsMarkedAndSurvivesLeavingTheScene) {
    WriteSong("1", 5, "[]");
    WriteSong("2", 5, "[]");
    Enter();
    EXPECT_FALSE(Marked("1"));
    pointer.Click(std::string(kList) + "/2");
    EXPECT_TRUE(Marked("2"));
    EXPECT_FALSE(Marked("1"));
    pointer.Click(std::string(kList) + "/1");
    EXPECT_TRUE(Marked("1"));
    EXPECT_FALSE(Marked("2"));

    // Leaving destroys the list items. The second `Enter` builds new ones, and the mark has to be
    // restored from the static `SelectID`.
    harness.engine().scenes().LoadScene("Game-Lobby");
    harness.Step(2);
    Enter();
    EXPECT_EQ(ListItemController::SelectID, "1");
    EXPECT_TRUE(Marked("1"));
    EXPECT_FALSE(Marked("2"));
}

TEST_F(MusicGameTest, TheListSlidesAwayThenTheSongPlaysAndABeatAtZeroSpawnsOnItsFirstFrame) {
    WriteSong("1", 5, R"([{"seconds": 0, "direction": 1}])");
    Enter();
    pointer.Click(std::string(kList) + "/1");
    pointer.Click(kStart);
    // A quarter of a second catches the panel on its way, between 0 and −1000. Playing may begin
    // only when the slide is complete.
    harness.RunFor(0.25);
    EXPECT_FALSE(MusicGameManager::IsPlaying);
    EXPECT_LT(ListPanelPosition().y, 0);
    EXPECT_GT(ListPanelPosition().y, -1000);
    ASSERT_TRUE(harness.RunUntil([] { return MusicGameManager::IsPlaying; }, 1));
    EXPECT_EQ(ListPanelPosition(), engine::Vector2(0, -1000));
    // A food is due 1.3 s before its beat, which for a beat at 0 is −1.3 s. It is overdue when the
    // clock starts, so it must be there in the very frame in which playing turns true, while the
    // song still stands at 0.
    EXPECT_EQ(Foods().size(), 1u);
    EXPECT_TRUE(Song().isPlaying());
    EXPECT_DOUBLE_EQ(Song().time(), 0);
    EXPECT_FALSE(InCanvas("GamePanel-Mask").activeSelf());
    EXPECT_TRUE(InCanvas("Button_Back").activeSelf());
    harness.Step();
    EXPECT_EQ(TextOf("MainCanvas/ScoreBoard/Text_Scoring"), "得分 : 0 分");
}

TEST_F(MusicGameTest, AFoodShowsWhenTheClockReachesItsBeatLessOneThreeAndEqualTimesShowTogether) {
    WriteSong("1", 20, R"([{"seconds": 10, "direction": 2}, {"seconds": 10, "direction": 1},
                           {"seconds": 10, "direction": 3}])");
    Enter();
    Play("1");
    double seen = Manager().TotalSeconds;  // what the spawner reads in the next frame
    while (Foods().empty()) {
        // `seen` is the clock value the last step's spawner worked with. If that value had reached
        // 8.7 and there were still no foods, the loop would come round again and fail here.
        ASSERT_LT(seen + 1.3, 10) << "the beats spawned late";
        seen = Manager().TotalSeconds;
        harness.Step();
        ASSERT_LT(Song().time(), 10);
    }
    EXPECT_GE(seen + 1.3, 10 - 1e-9);
    // The first frame to read 8.7 or more spawns the foods, so the reading can be past 8.7 by at
    // most one frame.
    EXPECT_NEAR(seen, 8.7, harness.frameSeconds() + 1e-9);
    ASSERT_EQ(Foods().size(), 3u);

    const engine::Rect canvas = engine::RectOf(harness.Require("MainCanvas")).rect();
    for (FoodManager* food : Foods()) {
        const engine::Vector2 at = engine::RectOf(food->gameObject()).anchoredPosition();
        EXPECT_LE(at.y, 168);
        EXPECT_GE(at.y, -(canvas.height - 200) / 2);
    }
    // Foods are listed in the order they were added to the panel, which is the order of the beats:
    // 2, 1, 3. Direction 3 shares the label "右侧" with direction 2 but is not moved.
    EXPECT_EQ(Foods()[0]->Direction, "右侧");
    EXPECT_GE(Foods()[0]->ListCreate.x, 0);
    EXPECT_EQ(Foods()[1]->Direction, "左侧");
    EXPECT_LT(Foods()[1]->ListCreate.x, 0);
    EXPECT_EQ(Foods()[2]->Direction, "右侧");
    // Direction 3: where the template put it.
    EXPECT_EQ(engine::RectOf(Foods()[2]->gameObject()).anchoredPosition(), engine::Vector2(0, -100));
}

TEST_F(MusicGameTest, PlacementKeepsEachSideInsideTheCanvasBelowTheScoreAndRightOfThePauseButton) {
    WriteSong("1", 20, "[]");
    Enter();
    Play("1");
    const engine::Rect canvas = engine::RectOf(harness.Require("MainCanvas")).rect();
    // Half the canvas less a margin of 100 on every side. A canvas of 1920 × 1080 would give 860
    // and 440.
    const float hw = std::round((canvas.width - 200) / 2), hh = std::round((canvas.height - 200) / 2);
    std::set<bool> aboveMiddle;
    for (const int direction : {1, 2}) {
        // Positions vary from call to call, so each side is sampled 150 times. `Create` is called
        // directly, without beats, so no clock is involved.
        for (int i = 0; i < 150; ++i) {
            engine::GameObject& food = harness.engine().resources().Instantiate(
                MusicGamePaths::Food, &harness.Require("MainCanvas/Panel").transform());
            food.GetComponent<FoodManager>()->Create(direction);
            const engine::Vector2 at = engine::RectOf(food).anchoredPosition();
            SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
            EXPECT_EQ(at.x, std::round(at.x));
            EXPECT_EQ(at.y, std::round(at.y));
            if (direction == 1) {
                EXPECT_GT(at.x, -670);
                EXPECT_LT(at.x, 0);
            } else {
                EXPECT_GE(at.x, 0);
                EXPECT_LT(at.x, hw);
            }
            EXPECT_GE(at.y, -hh);
            EXPECT_LE(at.y, 168);
            // Collects whether foods land above the middle. Both answers must turn up over the 300
            // samples, otherwise placement would be confined to one half.
            aboveMiddle.insert(at.y > 0);
            engine::Destroy(food);
        }
    }
    EXPECT_EQ(aboveMiddle.size(), 2u);  // the whole allowed height is used
}

TEST_F(MusicGameTest, AnUntappedFoodGoesAfterTwoSecondsAndATappedOneBurstsWithItsSoundAndScores) {
    // The first beat is due at 1.3 − 1.3 = 0, so its food is there as soon as the song plays. The
    // second is due at 4.7 s, well after the first food has gone.
    WriteSong("1", 20, R"([{"seconds": 1.3, "direction": 1}, {"seconds": 6, "direction": 2}])");
    Enter();
    Play("1");
    ASSERT_EQ(Foods().size(), 1u);
    // A `Ref` turns false once its object is destroyed, so it can still be asked afterwards; a
    // plain pointer would dangle.
    const engine::Ref<engine::GameObject> missed(Foods()[0]->gameObject());
    harness.RunFor(1.99);
    EXPECT_TRUE(missed);
    harness.RunFor(0.02);
    EXPECT_FALSE(missed);
    EXPECT_EQ(MusicGameManager::Score, 0);

    ASSERT_TRUE(harness.RunUntil([&] { return !Foods().empty(); }, 5));
    engine::GameObject& food = Foods()[0]->gameObject();
    // Position and voice count are taken before the click, because the food is gone one frame
    // after it. The song already holds a voice, so the hit sound must add exactly one.
    const engine::Vector3 where = food.transform().position();
    auto& backend = dynamic_cast<engine::SilentAudioBackend&>(harness.engine().audio().backend());
    const std::size_t voices = backend.activeVoices();
    pointer.Click(food);
    harness.Step();
    EXPECT_GE(MusicGameManager::Score, 100);
    EXPECT_LE(MusicGameManager::Score, 149);
    EXPECT_TRUE(Foods().empty());
    engine::GameObject* burst = harness.Require("MainCanvas/Panel").FindDescendant("BoomClickEffice");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), where);
    EXPECT_EQ(backend.activeVoices(), voices + 1);  // the hit sound over the song
    const engine::Ref<engine::GameObject> shown(*burst);
    // Twelve pictures of at least 0.02 s each: two frames apiece at 60 frames a second.
    harness.RunFor(0.22);
    EXPECT_TRUE(shown);
    // Twelve pictures of two frames make 24 frames, or 0.4 s. The burst is therefore still there
    // after 0.22 s and gone after 0.42 s.
    harness.RunFor(0.2);
    EXPECT_FALSE(shown);
    harness.Step();
    EXPECT_EQ(TextOf("MainCanvas/ScoreBoard/Text_Scoring"),
              "得分 : " + std::to_string(MusicGameManager::Score) + " 分");
}

TEST_F(MusicGameTest, AnEmptyMapEndsWhenTheSongStopsAndTheResultLeadsBackToTheList) {
    WriteSong("1", 3, "[]");
    Enter();
    Play("1");
    // With no beats there is nothing left to spawn from the start, yet the round must last until
    // the 3 s song has stopped. The result may not open at 2.9 s and has to be open by 3.1 s.
    harness.RunFor(2.9);
    EXPECT_FALSE(Open("OverCanvas"));
    ASSERT_TRUE(harness.RunUntil([] { return Open("OverCanvas"); }, 0.2));
    EXPECT_FALSE(MusicGameManager::IsPlaying);
    EXPECT_FALSE(InCanvas("Button_Back").activeSelf());
    harness.RunFor(0.5);
    EXPECT_EQ(TextOf("OverCanvas/Popup/ScoreText"), "0 分");

    pointer.Click("OverCanvas/Popup/Button_Close");
    harness.RunFor(0.35);
    EXPECT_FALSE(Open("OverCanvas"));
    EXPECT_TRUE(InCanvas("GamePanel-Mask").activeSelf());
    harness.RunFor(0.5);
    EXPECT_EQ(ListPanelPosition(), engine::Vector2(0, 0));
    // The selection outlives the round, so the next start needs no new click on the song.
    EXPECT_TRUE(Marked("1"));
    // Another round starts as the first did.
    pointer.Click(kStart);
    EXPECT_TRUE(harness.RunUntil([] { return MusicGameManager::IsPlaying; }, 1));
}

TEST_F(MusicGameTest, PauseHoldsSongAndFoodsEndsOrQuitsFromItsButtonsAndEscapeWorksThroughout) {
    // The first food is due at 2.7 s and lasts until about 4.7 s, so it is on screen when the
    // pause comes at 3 s. The second is due at 18.7 s, later than the round lasts.
    WriteSong("1", 30, R"([{"seconds": 4, "direction": 1}, {"seconds": 20, "direction": 2}])");
    Enter();
    Play("1");
    harness.RunFor(3);
    ASSERT_EQ(Foods().size(), 1u);
    keyboard.Press(engine::KeyCode::Escape);
    ASSERT_TRUE(Open("PauseCanvas"));
    EXPECT_FALSE(MusicGameManager::IsPlaying);
    const double held = Song().time();
    harness.RunFor(3);
    EXPECT_DOUBLE_EQ(Song().time(), held);
    EXPECT_FALSE(Song().isPlaying());
    // Three seconds of pause outlast the food's remaining 1.7 s. A pause holds the song and the
    // game clock, not the lifetime of foods already shown.
    EXPECT_TRUE(Foods().empty());  // the food faded out while paused, as foods do
    EXPECT_EQ(TextOf("PauseCanvas/Popup/NowGarce"), "得分：0 分");

    keyboard.Press(engine::KeyCode::Escape);  // continue
    harness.RunFor(0.35);
    EXPECT_FALSE(Open("PauseCanvas"));
    EXPECT_TRUE(MusicGameManager::IsPlaying);
    EXPECT_TRUE(Song().isPlaying());

    pointer.Click("MainCanvas/Button_Back");
    ASSERT_TRUE(Open("PauseCanvas"));
    harness.RunFor(0.3);
    // In the pause panel `Button_Retry` ends the round and brings up the result, while
    // `Button_Close` further down leaves for the lobby.
    pointer.Click("PauseCanvas/Popup/Button_Retry");
    harness.RunFor(0.35);
    EXPECT_FALSE(Open("PauseCanvas"));
    ASSERT_TRUE(Open("OverCanvas"));
    // Escape follows whatever is open: it paused the running game, continued from the pause panel,
    // and here closes the result, after which the list slides back.
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(1);
    EXPECT_FALSE(Open("OverCanvas"));
    EXPECT_EQ(ListPanelPosition(), engine::Vector2(0, 0));

    pointer.Click(kStart);
    ASSERT_TRUE(harness.RunUntil([] { return MusicGameManager::IsPlaying; }, 1));
    pointer.Click("MainCanvas/Button_Back");
    harness.RunFor(0.3);
    pointer.Click("PauseCanvas/Popup/Button_Close");
    EXPECT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Lobby"; }, 5));
}

TEST_F(MusicGameTest, EscapeOnTheSongListGoesBackToTheLobby) {
    WriteSong("1", 5, "[]");
    Enter();
    keyboard.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Lobby"; }, 5));
}

TEST_F(MusicGameTest, ASongListThatCannotBeReadIsReportedAndLeavesTheListEmpty) {
    // The text breaks off inside the first song. The song already begun must not appear as a list
    // item, so the list has to stay at zero children.
    Write(std::string(MusicGamePaths::SongList) + ".xml", "<songs><song><name>半首");
    Enter();
    EXPECT_NE(MessageText().find("错误|歌曲列表不是有效的 XML"), std::string::npos) << MessageText();
    EXPECT_EQ(harness.Require(kList).childCount(), 0u);
}

TEST_F(MusicGameTest, ASongThatCannotBeReadIsReportedAndTheListComesBack) {
    // The beats are out of order, which goes unnoticed while the list is built: the song can be
    // picked, and the error appears after pressing start.
    WriteSong("1", 5, R"([{"seconds": 2, "direction": 1}, {"seconds": 1, "direction": 1}])");
    Enter();
    pointer.Click(std::string(kList) + "/1");
    pointer.Click(kStart);
    harness.RunFor(1);
    EXPECT_NE(MessageText().find("错误|"), std::string::npos) << MessageText();
    EXPECT_NE(MessageText().find("须按时间排序"), std::string::npos) << MessageText();
    EXPECT_FALSE(MusicGameManager::IsPlaying);
    EXPECT_TRUE(InCanvas("GamePanel-Mask").activeSelf());
    // By now the panel must be back at the origin and active, so that the player can choose
    // another song after the error.
    EXPECT_EQ(ListPanelPosition(), engine::Vector2(0, 0));
    EXPECT_FALSE(Song().isPlaying());
}

}  // namespace
}  // namespace ScenesScripts::MusicGame
