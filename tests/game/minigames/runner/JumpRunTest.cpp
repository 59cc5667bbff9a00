#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "game/minigames/runner/JumpBestDistance.h"
#include "tests/game/minigames/runner/JumpTestScene.h"

namespace jumptest {
namespace {

class JumpRunTest : public ::testing::Test, protected JumpFixture {
protected:
    void SetUp() override { EnterRunner(); }

    /// Sends one obstacle in now, at the right edge.
    void SendObstacle() { Generator().CreateObstacle(Generator().obstacles.front()); }
    /// Runs frames until the run ends; false when it goes on for `seconds`.
    bool RunUntilTheEnd(double seconds) {
        return harness.RunUntil([] { return !MiniGameRunStruct_Jump::GameState; }, seconds);
    }
    std::string SettingsFile() {
        std::ifstream in(data / "Config" / "GameCommonConfig.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(JumpRunTest, TheSceneOpensOnTheStartMenuWithHerStandingOnTheGround) {
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(MiniGameRunStruct_Jump::GameState);
    harness.RunFor(1);
    EXPECT_EQ(MiniGame_VelkiePlayer::RunState, 1);
    EXPECT_TRUE(JumpButton().interactable());
    EXPECT_NEAR(HerY(), -198, 3);
    EXPECT_EQ(ObstacleCount(), 0u);  // nothing comes before the run starts
    EXPECT_EQ(harness.Require(kResult).GetComponent<engine::Text>()->text(), "还没有跑过，试试看能跑多远！");
}

TEST_F(JumpRunTest, SpeedRisesFiftyEveryTenSecondsUpToNineHundredAndTheNextRunStartsAt400) {
    StopObstacles();
    engine::LogCapture log;
    StartRun();
    EXPECT_EQ(MiniGameRunStruct_Jump::GameSpeed, 400);
    double elapsed = 0;
    const struct {
        double at;
        float speed;
    } checks[] = {{9.5, 400}, {10.5, 450}, {35, 550}, {99, 850}, {100.5, 900}, {150, 900}};
    for (const auto& check : checks) {
        harness.RunFor(check.at - elapsed);
        elapsed = check.at;
        EXPECT_EQ(MiniGameRunStruct_Jump::GameSpeed, check.speed) << "after " << check.at << " s";
    }
    EXPECT_TRUE(log.Contains("加速  当前速度：450"));
    EXPECT_TRUE(log.Contains("加速  当前速度：900"));

    // The run ends on an obstacle; the next one starts at 400 again, and its first speed-up
    // comes after what the first run left of its ten seconds.
    const float leftover = MiniGameRunStruct_Jump::timer;
    SendObstacle();
    ASSERT_TRUE(RunUntilTheEnd(5));
    harness.Step(2);
    const float carried = MiniGameRunStruct_Jump::timer;
    EXPECT_GT(carried, leftover);
    StartRun();
    EXPECT_EQ(MiniGameRunStruct_Jump::GameSpeed, 400);
    harness.RunFor(10 - carried - 0.1);
    EXPECT_EQ(MiniGameRunStruct_Jump::GameSpeed, 400);
    harness.RunFor(0.2);
    EXPECT_EQ(MiniGameRunStruct_Jump::GameSpeed, 450);
}

TEST_F(JumpRunTest, AJumpRisesToItsTopAndJumpingAgainWaitsForTheGround) {
    StopObstacles();
    StartRun();
    harness.RunFor(0.5);
    const float ground = HerY();
    keyboard.Press(engine::KeyCode::Space);
    EXPECT_FALSE(JumpButton().interactable());
    EXPECT_TRUE(Body().isKinematic());
    harness.RunFor(0.5);  // past the turn at 0.45 s: falling
    EXPECT_EQ(MiniGame_VelkiePlayer::RunState, 2);
    EXPECT_FALSE(Body().isKinematic());

    // Pressing while she falls does nothing: not the button, not the keys.
    pointer.Click(kJumpButton);
    keyboard.Press(engine::KeyCode::UpArrow);
    EXPECT_FALSE(Body().isKinematic());
    float top = HerY();
    for (int frame = 0; frame < 6; ++frame) {
        harness.Step();
        top = std::max(top, HerY());
    }
    EXPECT_NEAR(top, MiniGame_VelkiePlayer::JumpTop, 1);  // the rise's tween ends at the top
    float previous = HerY();
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            EXPECT_LE(HerY(), previous + 0.01f) << "she rose again while falling";
            previous = HerY();
            return MiniGame_VelkiePlayer::RunState == 1;
        },
        3));
    EXPECT_TRUE(JumpButton().interactable());
    EXPECT_NEAR(HerY(), ground, 3);

    // Back on the ground, Up jumps again.
    keyboard.Press(engine::KeyCode::UpArrow);
    EXPECT_TRUE(Body().isKinematic());
    harness.RunFor(0.3);
    EXPECT_GT(HerY(), ground + 200);
}

TEST_F(JumpRunTest, RunningIntoAnObstacleEndsTheRunAndEveryObstacleGoesTheNextFrame) {
    StopObstacles();
    StartRun();
    harness.RunFor(0.5);
    engine::LogCapture log;
    SendObstacle();
    harness.RunFor(0.6);
    SendObstacle();
    ASSERT_EQ(ObstacleCount(), 2u);
    const engine::Vector2 background =
        engine::RectOf(harness.Require("MainCanvas/Background1")).anchoredPosition();
    ASSERT_TRUE(RunUntilTheEnd(5));
    EXPECT_TRUE(log.Contains("游戏结束！"));
    EXPECT_TRUE(MenuShown());
    EXPECT_NE(engine::GameObject::Find("Popup_DynamicIsland"), nullptr);
    EXPECT_FALSE(Her().GetComponent<engine::Animator>()->enabled());
    harness.Step();
    EXPECT_EQ(ObstacleCount(), 0u);
    // The backgrounds stop with the run.
    const engine::Vector2 stopped =
        engine::RectOf(harness.Require("MainCanvas/Background1")).anchoredPosition();
    EXPECT_NE(stopped.x, background.x);
    harness.RunFor(1);
    EXPECT_EQ(engine::RectOf(harness.Require("MainCanvas/Background1")).anchoredPosition().x, stopped.x);
}

// The whole game as a player plays it: start from the menu, jump each obstacle with Space as
// it comes near (the generator as the scene makes it, seeded), reach the first speed-ups, then
// stop jumping; the run ends on the next obstacle and the menu shows its distance, which the
// settings store keeps as the best.
TEST_F(JumpRunTest, AWholeRunJumpedWithTheKeyboardEndsOnTheFirstMissedObstacleAndKeepsTheBest) {
    Generator().Seed(17);
    StartRun();
    int jumps = 0;
    const auto jumpWhenClose = [&] {
        const engine::PixelRect her = engine::RectOf(Her()).WorldBounds();
        for (engine::GameObject* obstacle : engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
            const engine::PixelRect box = engine::RectOf(*obstacle).WorldBounds();
            const float gap = box.x - (her.x + her.width);
            if (gap > 0 && gap < MiniGameRunStruct_Jump::GameSpeed * 0.12f + 20 &&
                JumpButton().interactable()) {
                keyboard.Press(engine::KeyCode::Space);
                ++jumps;
                return;
            }
        }
    };
    harness.RunUntil(
        [&] {
            jumpWhenClose();
            return !MiniGameRunStruct_Jump::GameState;
        },
        45);
    ASSERT_TRUE(MiniGameRunStruct_Jump::GameState) << "the run ended after " << jumps << " jumps";
    EXPECT_GE(jumps, 10);
    EXPECT_EQ(MiniGameRunStruct_Jump::GameSpeed, 600);

    ASSERT_TRUE(RunUntilTheEnd(10));
    harness.Step(2);
    const int metres =
        harness.Require("MiniGameRunStruct_Jump").GetComponent<MiniGameRunStruct_Jump>()->RunMetres();
    // 400 for 10 s, 450, 500, 550 for 10 s each, then 600: at least 190 m in 45 s.
    EXPECT_GE(metres, 190);
    const std::string line =
        "这次跑了 " + std::to_string(metres) + " 米　最远 " + std::to_string(metres) + " 米";
    EXPECT_EQ(harness.Require(kResult).GetComponent<engine::Text>()->text(), line);
    EXPECT_NE(SettingsFile().find("BestDistance=" + std::to_string(metres)), std::string::npos)
        << SettingsFile();

    // A shorter run leaves the best as it was.
    StartRun();
    harness.RunFor(0.5);
    SendObstacle();
    ASSERT_TRUE(RunUntilTheEnd(5));
    harness.Step(2);
    EXPECT_EQ(JumpBestDistance::Read(), metres);
    EXPECT_NE(
        harness.Require(kResult).GetComponent<engine::Text>()->text().find("最远 " + std::to_string(metres)),
        std::string::npos);
}

TEST_F(JumpRunTest, EscapeOnTheMenuGoesBackToTheLobby) {
    harness.engine().scenes().Register(
        {"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
    keyboard.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("Lobby") != nullptr; }, 5));
}

TEST_F(JumpRunTest, EscapeDuringARunEndsItKeepingItsDistanceAndGoesBackToTheLobby) {
    harness.engine().scenes().Register(
        {"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
    StopObstacles();
    StartRun();
    harness.RunFor(3);
    ASSERT_TRUE(MiniGameRunStruct_Jump::GameState);
    keyboard.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(MiniGameRunStruct_Jump::GameState) << "the run does not go on behind the loading screen";
    EXPECT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("Lobby") != nullptr; }, 5));
    EXPECT_GE(JumpBestDistance::Read(), 11) << "400 units a second for 3 s, a metre being 100 units";
}

}  // namespace
}  // namespace jumptest
