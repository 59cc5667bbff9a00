// The match-3 game on the manual clock: one full settle of a freshly filled board (runs removed,
// fruits fallen, cascades until nothing lines up), and a whole 60 s timed game played through the
// real scene and pointer, with the cost and the allocations of a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/GameContent.h"
#include "game/minigames/match3/BoardAnalysis.h"
#include "game/minigames/match3/FruitItem.h"
#include "game/minigames/match3/FruitSpawner.h"
#include "game/minigames/match3/GamePanel.h"
#include "game/minigames/match3/XiaoLeManager.h"
#include "tests/support/TempDir.h"

namespace {

namespace XiaoXiaoLe = ScenesScripts::MiniGame::XiaoXiaoLe;
using XiaoXiaoLe::FruitTypeGrid;
using XiaoXiaoLe::GlobalDef;

// Raised by the replaced operator new at the end of the file. It is never reset; the benchmarks
// take its value before and after a stretch and use the difference.
std::atomic<std::size_t> g_allocations{0};

/// The app's content on a headless 1280 × 720 window with the packaged pictures and sounds.
struct Match3Run {
    Match3Run() {
        engine::Debug::SetEcho(false);
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        engine::ResetProcessState();
        runner.engine().display() = {1280, 720};
        GameManager::RegisterGameContent(runner.engine());
    }
    // Runs while the runner and the folder still exist, because members are destroyed only after
    // the destructor's body.
    ~Match3Run() { engine::ResetProcessState(); }

    // Loads the scene and gives it three frames before looking up its manager. The reference is
    // good only as long as that scene's objects live.
    XiaoXiaoLe::XiaoLeManager& EnterScene() {
        runner.engine().scenes().LoadScene("XiaoXiaoLe");
        runner.Step(3);
        return *runner.Require("EventSystem").GetComponent<XiaoXiaoLe::XiaoLeManager>();
    }
    // Needs the "Play" object, so callers start a game and let frames pass before they ask for the
    // board.
    XiaoXiaoLe::FruitSpawner& Board() {
        return *runner.Require("Play").GetComponentInChildren<XiaoXiaoLe::FruitSpawner>();
    }

    // Declared before the runner and therefore destroyed after it, so the data folder outlasts the
    // engine that may use it.
    testing_support::TempDir data;
    engine::HeadlessRunner runner{engine::Platform::ResourceRoots()};
};

/// Fills the board with new random kinds (new pictures too).
void Refill(XiaoXiaoLe::FruitSpawner& board, std::mt19937& random) {
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
            XiaoXiaoLe::FruitItem& item = *board.GetFruitItem(row, column);
            // The old picture is destroyed and its reference cleared before CreateFruitBg makes
            // the new one.
            if (engine::GameObject* picture = item.fruitSpriteObj.TryGet()) engine::Destroy(*picture);
            item.fruitSpriteObj.Reset();
            // Both ends are included, so the kinds are 0 to 5 and fruitTemplates must hold at
            // least six entries. Nothing prevents runs here; they are what the settle has to
            // clear.
            const int type = std::uniform_int_distribution<int>(0, 5)(random);
            item.CreateFruitBg(type, board.fruitTemplates[static_cast<std::size_t>(type)]);
        }
    }
}

// Each iteration times only the settle: the refill, the frame after it and the winding down of the
// effects run with the clock paused. The fixed seeds for the board and the refills give every run
// the same sequence of random kinds.
void BM_BoardSettleWithCascades(benchmark::State& state) {
    Match3Run run;
    XiaoXiaoLe::XiaoLeManager& manager = run.EnterScene();
    manager.boardSeed = 7;
    manager.StartGame_Infinity();
    run.runner.RunFor(0.6);
    XiaoXiaoLe::FruitSpawner& board = run.Board();
    // The opening board must come to rest first, otherwise its own routines would be counted in
    // the first settle.
    run.runner.RunUntil([&] { return board.runningRoutines() == 0; }, 60);
    std::mt19937 random(11);
    long long frames = 0, removals = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Refill(board, random);
        run.runner.Step();
        const int scoreBefore = XiaoXiaoLe::GamePanel::m_totalScore;
        const std::size_t allocationsBefore = g_allocations.load();
        state.ResumeTiming();
        board.StartAutoMatch();
        // The board is settled once none of its routines is left, however many cascades that
        // takes.
        while (board.runningRoutines() > 0) {
            run.runner.Step();
            ++frames;
        }
        state.PauseTiming();
        // Read before the effects run out below, so their last second adds nothing to the count.
        allocations += static_cast<long long>(g_allocations.load() - allocationsBefore);
        // Works out removals from the score, one for every 10 points: a rise from 120 to 180
        // counts as 6.
        removals += (XiaoXiaoLe::GamePanel::m_totalScore - scoreBefore) / 10;
        run.runner.RunFor(1);  // the effects finish and go back to their pools
        state.ResumeTiming();
    }
    const double settles = static_cast<double>(state.iterations());
    state.counters["frames/settle"] = static_cast<double>(frames) / settles;
    state.counters["removals/settle"] = static_cast<double>(removals) / settles;
    state.counters["allocations/settle"] = static_cast<double>(allocations) / settles;
    // A rate turned upside down is time per frame: 200 frames in 0.5 s are 400 a second, shown as
    // 0.0025 s.
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoardSettleWithCascades)->Unit(benchmark::kMillisecond);

// The scene without a board, for comparison: what a frame of the interface alone costs.
void BM_ModePanelFrame(benchmark::State& state) {
    Match3Run run;
    run.EnterScene();
    run.runner.RunFor(1);
    const std::size_t before = g_allocations.load();
    for (auto _ : state) run.runner.Step();
    state.counters["allocations/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ModePanelFrame)->Unit(benchmark::kMicrosecond);

// The same start as the settle benchmark, but measured after the routines have ended and two more
// seconds have passed, so it shows what a full board costs while nobody plays.
void BM_SettledBoardFrame(benchmark::State& state) {
    Match3Run run;
    XiaoXiaoLe::XiaoLeManager& manager = run.EnterScene();
    manager.boardSeed = 7;
    manager.StartGame_Infinity();
    run.runner.RunFor(0.6);
    XiaoXiaoLe::FruitSpawner& board = run.Board();
    run.runner.RunUntil([&] { return board.runningRoutines() == 0; }, 60);
    run.runner.RunFor(2);
    const std::size_t before = g_allocations.load();
    for (auto _ : state) run.runner.Step();
    state.counters["allocations/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettledBoardFrame)->Unit(benchmark::kMicrosecond);

/// The first swap, bottom row first, that lines up three.
std::optional<std::pair<XiaoXiaoLe::FruitItem*, engine::Vector2>> FindSwap(XiaoXiaoLe::FruitSpawner& board) {
    // A local grid of kinds, so the trial swaps below never touch the fruits on the board.
    FruitTypeGrid types = board.FruitTypes();
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
            // Only the neighbours in the next column and the next row are tried; the other two
            // directions would repeat pairs already seen. Window pixels count downwards, so {0,
            // -1} for the next row means a drag up the screen.
            const struct {
                int row, column;
                engine::Vector2 direction;
            } neighbours[] = {{row, column + 1, {1, 0}}, {row + 1, column, {0, -1}}};
            for (const auto& other : neighbours) {
                if (other.row >= GlobalDef::ROW_COUNT || other.column >= GlobalDef::COLUM_COUNT) continue;
                std::swap(types[row][column], types[other.row][other.column]);
                // Looks at the whole grid, not just the swapped pair, so the answer is useful only
                // for a board that has no run yet.
                const bool run = XiaoXiaoLe::HasRun(types);
                // Undone before the result is used, so that the next pair is tried on the real
                // arrangement.
                std::swap(types[row][column], types[other.row][other.column]);
                if (run) return std::pair{board.GetFruitItem(row, column), other.direction};
            }
        }
    }
    return std::nullopt;
}

// Plays each game in a fresh run with the same board seed. A swap is made whenever the board is at
// rest and one can be found; otherwise the game just advances by a frame.
void BM_SixtySecondTimedGame(benchmark::State& state) {
    long long frames = 0, swaps = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Match3Run run;
        engine::ScriptedPointer pointer(run.runner);
        XiaoXiaoLe::XiaoLeManager& manager = run.EnterScene();
        manager.boardSeed = 20261226;
        const std::size_t allocationsBefore = g_allocations.load();
        state.ResumeTiming();
        pointer.Click("MainCanvas/GameStarttingBoard/Button_Limit");
        run.runner.RunUntil([] { return engine::GameObject::Find("Play") != nullptr; }, 1);
        XiaoXiaoLe::FruitSpawner* board = &run.Board();
        const std::int64_t firstFrame = run.runner.engine().time().frameCount;
        // The game lasts as long as "Play" can be found; the board pointer must not be used after
        // that.
        while (engine::GameObject::Find("Play")) {
            if (board->runningRoutines() == 0) {
                if (const auto swap = FindSwap(*board)) {
                    const engine::Vector2 from =
                        engine::Camera::main()->WorldToWindowPoint(swap->first->transform().position());
                    // The length of one cell in window pixels. With 50 pixels a cell, the
                    // direction {0, -1} moves the drag's end by {0, -50}.
                    const float cell = engine::Camera::main()->pixelsPerUnit() * GlobalDef::CELL_SIZE;
                    pointer.Drag(from, from + swap->second * cell, 4);
                    ++swaps;
                    // Back to the loop's condition, so "Play" is looked up again before the board
                    // is touched.
                    continue;
                }
            }
            run.runner.Step();
        }
        run.runner.RunUntil([] { return engine::GameObject::Find("Popup_Message") != nullptr; }, 1);
        // Taken from the engine's own counter, which also covers frames that pass outside the
        // Step() call in the loop.
        frames += run.runner.engine().time().frameCount - firstFrame;
        state.PauseTiming();
        allocations += static_cast<long long>(g_allocations.load() - allocationsBefore);
        state.ResumeTiming();
    }
    const double games = static_cast<double>(state.iterations());
    state.counters["frames/game"] = static_cast<double>(frames) / games;
    state.counters["swaps/game"] = static_cast<double>(swaps) / games;
    state.counters["allocations/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A fixed three games, instead of letting the library choose the number of iterations.
BENCHMARK(BM_SixtySecondTimedGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Counts every allocation of the program; GCC mistakes the free() of our own operator new
// for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough: the number stands alone and no other data is published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free. The standard array forms call these by default and are counted too.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
