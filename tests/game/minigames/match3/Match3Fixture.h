/*
 * Drives the real match-3 scene from code, so that a test can start a game, arrange its board and
 * aim a pointer at it. Construction prepares the platform and registers the content; EnterScene
 * must follow before the helpers that look things up in the scene. StartEndless hands back a
 * settled board, SetTypes can then repaint it to a chosen layout, and WindowPixelOf with
 * CellPixels turns its cells into window positions. All of them share the one harness, which owns
 * the engine and its clock.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Text.h"
#include "game/GameContent.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "game/minigames/match3/FruitItem.h"
#include "game/minigames/match3/FruitSpawner.h"
#include "game/minigames/match3/GamePanel.h"
#include "game/minigames/match3/XiaoLeManager.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/game/minigames/match3/Match3Boards.h"

namespace match3test {

namespace XiaoXiaoLe = ScenesScripts::MiniGame::XiaoXiaoLe;

/// The app's whole content on a headless 1280 × 720 window with the packaged pictures and sounds,
/// the match-3 scene entered; process-wide state fresh before and after.
struct Match3Fixture {
    Match3Fixture() {
        engine::Platform::Configure({.dataDir = environment.data.Path()}, engine::Settings::FromText("", {}));
        engine::ResetProcessState();
        harness.engine().display() = {1280, 720};
        GameManager::RegisterGameContent(harness.engine());
    }
    // The body runs before the members are destroyed, so the state is reset while the harness
    // still exists.
    ~Match3Fixture() { engine::ResetProcessState(); }

    void EnterScene() {
        harness.engine().scenes().LoadScene("XiaoXiaoLe");
        harness.Step();
        // Work handed to the worker threads is finished here, between frames, so the two steps
        // after it start from the same state on a fast or a slow machine.
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }
    XiaoXiaoLe::XiaoLeManager& Manager() {
        return *harness.Require("EventSystem").GetComponent<XiaoXiaoLe::XiaoLeManager>();
    }
    /// An endless game on a seeded board, once its start-up cascade has settled.
    XiaoXiaoLe::FruitSpawner& StartEndless(std::uint32_t seed = 1) {
        // The seed has to be in place before the start call, because the board is laid later, once
        // the mode panel has slid away.
        Manager().boardSeed = seed;
        Manager().StartGame_Infinity();
        // Outlasts the slide: "Play" does not exist yet 0.3 s after the start, so requiring it too
        // early would fail.
        harness.RunFor(0.6);
        auto& board = *harness.Require("Play").GetComponentInChildren<XiaoXiaoLe::FruitSpawner>();
        // Gives the board its first frame to begin filling. Without it the count of running
        // routines could still be 0 and the wait below would end at once.
        harness.Step();
        harness.RunUntil([&] { return board.runningRoutines() == 0; }, 30);
        harness.RunFor(1);
        return board;
    }

    /// Gives every fruit of the board the kind in `types`, with its picture.
    static void SetTypes(XiaoXiaoLe::FruitSpawner& board, const FruitTypeGrid& types) {
        // Expects a settled board with a fruit in every cell, and kinds that are valid indexes
        // into fruitTemplates. The old picture is destroyed and its handle emptied before
        // CreateFruitBg puts the new one in.
        for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
            for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
                XiaoXiaoLe::FruitItem& item = *board.GetFruitItem(row, column);
                if (engine::GameObject* picture = item.fruitSpriteObj.TryGet()) engine::Destroy(*picture);
                item.fruitSpriteObj.Reset();
                const int type = types[row][column];
                item.CreateFruitBg(type, board.fruitTemplates[static_cast<std::size_t>(type)]);
            }
        }
    }
    /// Where the fruit's centre is in the window.
    static engine::Vector2 WindowPixelOf(const XiaoXiaoLe::FruitItem& item) {
        return engine::Camera::main()->WorldToWindowPoint(item.transform().position());
    }
    /// The window pixels one cell measures.
    static float CellPixels() { return engine::Camera::main()->pixelsPerUnit() * GlobalDef::CELL_SIZE; }

    // Islands without a Content text are skipped, so the result can be shorter than the number of
    // islands; with none it is empty.
    std::vector<std::string> IslandTexts() {
        std::vector<std::string> texts;
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
            for (auto* island : root->GetComponentsInChildren<Common::PopupDynamicIsland>())
                if (island->Content) texts.push_back(island->Content->text());
        }
        return texts;
    }

    // Declaration order matters: the harness is built from the environment's resource roots and
    // the pointer from the harness. Destruction runs the other way round.
    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
    engine::testing::Pointer pointer{harness};
};

}  // namespace match3test
