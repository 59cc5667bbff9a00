// A timed match-3 game played through the real scene and the real pointer on the manual clock:
// the mode panel's button, swaps dragged on the board until the 60 s are over, the score popup
// and the panel back in place. The same seed plays the same game.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/minigames/match3/BoardAnalysis.h"
#include "tests/game/minigames/match3/Match3Fixture.h"

namespace {

namespace XiaoXiaoLe = ScenesScripts::MiniGame::XiaoXiaoLe;
using XiaoXiaoLe::FruitTypeGrid;
using XiaoXiaoLe::GlobalDef;

struct Swap {
    int row, column;
    engine::Vector2 direction;  // window pixels, y down
};

/// The first swap, bottom row first, that lines up three.
std::optional<Swap> FindSwap(FruitTypeGrid types) {
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
            const struct {
                int row, column;
                engine::Vector2 direction;
            } neighbours[] = {{row, column + 1, {1, 0}}, {row + 1, column, {0, -1}}};
            for (const auto& other : neighbours) {
                if (other.row >= GlobalDef::ROW_COUNT || other.column >= GlobalDef::COLUM_COUNT) continue;
                std::swap(types[row][column], types[other.row][other.column]);
                const bool run = XiaoXiaoLe::HasRun(types);
                std::swap(types[row][column], types[other.row][other.column]);
                if (run) return Swap{row, column, other.direction};
            }
        }
    }
    return std::nullopt;
}

struct GameResult {
    std::string popup;
    int swaps = 0;
    int scoreAtStart = 0;
};

class XiaoXiaoLeGameTest : public ::testing::Test, protected match3test::Match3Fixture {
protected:
    GameResult PlayTimedGame(std::uint32_t seed) {
        EnterScene();
        Manager().boardSeed = seed;
        EXPECT_TRUE(XiaoXiaoLe::XiaoLeManager::IsGaming == false);
        const double pressedAt = harness.engine().time().time;
        pointer.Click("MainCanvas/GameStarttingBoard/Button_Limit");
        EXPECT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("Play") != nullptr; }, 1));
        EXPECT_TRUE(XiaoXiaoLe::XiaoLeManager::IsGaming);
        EXPECT_FALSE(harness.Require("MainCanvas").FindDescendant("GameStarttingBoard")->activeSelf());
        auto* board = harness.Require("Play").GetComponentInChildren<XiaoXiaoLe::FruitSpawner>();
        harness.Step();  // the board fills itself when it first runs
        harness.RunUntil([&] { return board->runningRoutines() == 0; }, 10);

        GameResult result;
        result.scoreAtStart = XiaoXiaoLe::GamePanel::m_totalScore;
        // Play until the board goes: a swap whenever the board has settled.
        while (engine::GameObject::Find("Play")) {
            EXPECT_LT(harness.engine().time().time - pressedAt, 60 + 0.05)
                << "the game ends 60 s after the press";
            if (board->runningRoutines() > 0) {
                harness.Step();
                continue;
            }
            const std::optional<Swap> swap = FindSwap(board->FruitTypes());
            if (!swap) {
                harness.Step();
                continue;
            }
            const engine::Vector2 from = WindowPixelOf(*board->GetFruitItem(swap->row, swap->column));
            pointer.Drag(from, from + swap->direction * CellPixels(), 4);
            ++result.swaps;
        }
        EXPECT_GE(harness.engine().time().time - pressedAt, 60 - 0.05);
        EXPECT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("Popup_Message") != nullptr; }, 1));
        auto* message =
            harness.Require("Popup_Message").GetComponentInChildren<Common::PopupMessageControler>();
        EXPECT_EQ(message->Title->text(), "游戏结束");
        result.popup = message->Content->text();
        EXPECT_FALSE(XiaoXiaoLe::XiaoLeManager::IsGaming);
        EXPECT_EQ(XiaoXiaoLe::GamePanel::m_totalScore, 0);
        EXPECT_FALSE(harness.Require("MainCanvas").FindDescendant("GameBoard")->activeSelf());
        const engine::Vector2 panel =
            engine::RectOf(harness.Require("MainCanvas/GameStarttingBoard")).anchoredPosition();
        EXPECT_EQ(panel.x, 0);
        EXPECT_EQ(panel.y, 0);
        return result;
    }
};

TEST_F(XiaoXiaoLeGameTest, ASeededTimedGamePlaysToTheEndOfItsMinuteAndTheSameSeedPlaysItAgain) {
    const GameResult first = PlayTimedGame(20261226);
    ASSERT_TRUE(first.popup.starts_with("您的得分为：")) << first.popup;
    const int score = std::stoi(first.popup.substr(std::string("您的得分为：").size()));
    EXPECT_GT(first.swaps, 20) << first.popup;
    // Every swap made a run of at least three; the last may have been cut off by the end.
    EXPECT_GE(score, first.scoreAtStart + 30 * (first.swaps - 1));

    // The next game starts from 0 again, and the same seed plays the same game.
    engine::Destroy(harness.Require("Popup_Message"));
    harness.Step();
    harness.engine().scenes().LoadScene("Game-Lobby");
    harness.Step(2);
    const GameResult again = PlayTimedGame(20261226);
    EXPECT_EQ(again.popup, first.popup);
    EXPECT_EQ(again.swaps, first.swaps);
}

}  // namespace
