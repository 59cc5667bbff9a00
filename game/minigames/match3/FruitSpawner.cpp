/*
 * Fills the board, turns drags into swaps, and repeats removal, fall and refill until no run of
 * three is left. A selection event sets m_curSelectFruit, Update measures the drag, and
 * ExchangeAndMatch swaps the pair and hands over to AutoMatchAgain when the swap made a run. The
 * check methods collect fruits in m_matchFruits, which RemoveMatchFruit and then
 * DropDownOtherFruit read, so it may be cleared only after both. Once no routine is under way,
 * OnSettled reshuffles a board without a possible swap.
 */
#include "game/minigames/match3/FruitSpawner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/frame/GameAPI.h"
#include "game/frame/popup/PopupManager.h"
#include "game/minigames/match3/EventDef.h"
#include "game/minigames/match3/EventDispatcher.h"
#include "game/minigames/match3/FruitItem.h"
#include "game/minigames/match3/GlobalDef.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

constexpr int kRows = GlobalDef::ROW_COUNT;
constexpr int kColumns = GlobalDef::COLUM_COUNT;
// Compared with the latest movement on each axis, not with the whole length of the drag.
constexpr float kDragThreshold = 0.3f;
// As long as the 0.3 s slide of UpdatePosition, so runs are looked for once the two fruits have
// arrived.
constexpr double kExchangeSeconds = 0.3;
constexpr double kRemoveSeconds = 0.2;
constexpr double kDropSeconds = 0.6;

}  // namespace

void FruitSpawner::Awake() {
    m_fruitRoot = &transform();
    EventDispatcher::instance().Regist(EventDef::EVENT_FRUIT_SELECTED,
                                       MyEventHandler(*this, &FruitSpawner::OnFruitSelected));
}

void FruitSpawner::OnDestroy() {
    EventDispatcher::instance().UnRegist(EventDef::EVENT_FRUIT_SELECTED,
                                         MyEventHandler(*this, &FruitSpawner::OnFruitSelected));
}

// The random fill may already contain runs, so a cascade follows at once. It also checks that the
// first board has a possible swap.
void FruitSpawner::Start() {
    SpawnFruitArrayList();
    StartAutoMatch();
}

void FruitSpawner::UseSeed(std::uint32_t seed) {
    m_random.seed(seed);
    m_seeded = true;
}

// Gives an index from 0 to count - 1; a count of 1 or less gives 0 without drawing a number. The
// standard distribution includes both its ends, hence count - 1: for 5 kinds it draws 0 to 4. A
// negative result from the app's source becomes 0.
int FruitSpawner::RandomBelow(int count) {
    if (count <= 1) return 0;
    if (m_seeded) return std::uniform_int_distribution<int>(0, count - 1)(m_random);
    return std::max(0, Common::GameAPI::GetRandomInAB(0, count));
}

// Null for a cell outside the grid, before the fill, or whose fruit was destroyed. OnFruitMove
// relies on this to detect a drag over the edge.
FruitItem* FruitSpawner::GetFruitItem(int rowIndex, int columIndex) const {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(fruitList.size())) return nullptr;
    const auto& row = fruitList[static_cast<std::size_t>(rowIndex)];
    if (columIndex < 0 || columIndex >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<std::size_t>(columIndex)].TryGet();
}

// The cell must lie inside the filled grid, as there is no range check. Only the grid entry
// changes; the caller has to keep the fruit's own rowIndex and columIndex in step.
void FruitSpawner::SetFruitItem(int rowIndex, int columIndex, FruitItem* item) {
    fruitList[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(columIndex)] = item;
}

void FruitSpawner::OnFruitSelected(const EventArgs& args) {
    // The pointer form of any_cast gives null instead of throwing, so an event with no argument,
    // or one of another type than FruitItem*, clears the selection.
    FruitItem* const* item = args.empty() ? nullptr : std::any_cast<FruitItem*>(&args[0]);
    m_curSelectFruit = item ? *item : nullptr;
}

void FruitSpawner::SpawnFruitArrayList() {
    fruitList.assign(kRows, {});
    for (int row = 0; row < kRows; ++row) {
        fruitList[static_cast<std::size_t>(row)].reserve(kColumns);
        for (int colum = 0; colum < kColumns; ++colum)
            fruitList[static_cast<std::size_t>(row)].emplace_back(AddRandomFruitItem(row, colum));
    }
}

// The kind is the index of the picture template, and equal kinds are what form a run. Needs
// m_fruitRoot from Awake. An empty template list throws here, since kind 0 would have nothing to
// refer to.
FruitItem& FruitSpawner::AddRandomFruitItem(int rowIndex, int columIndex) {
    if (fruitTemplates.empty()) throw engine::EngineError("The match-3 board has no fruit templates");
    const int type = RandomBelow(static_cast<int>(fruitTemplates.size()));
    engine::GameObject& object = m_fruitRoot->gameObject().CreateChild("item");
    object.AddComponent<engine::BoxCollider2D>().SetSize({GlobalDef::CELL_SIZE, GlobalDef::CELL_SIZE});
    auto& item = object.AddComponent<FruitItem>();
    item.UpdatePosition(rowIndex, columIndex, false);
    item.CreateFruitBg(type, fruitTemplates[static_cast<std::size_t>(type)]);
    return item;
}

void FruitSpawner::Update() {
    using engine::Input;
    if (!m_curSelectFruit) return;
    // Release is handled before movement, so the frame in which the button goes up cannot start a
    // swap.
    if (Input::GetMouseButtonUp(0)) {
        m_curSelectFruit.Reset();
        return;
    }
    if (Input::touchCount() > 0) {
        const engine::Touch touch = Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            m_curSelectFruit.Reset();
            return;
        }
        if (touch.phase == engine::TouchPhase::Moved) {
            // Touch deltas count down the window; the board counts up.
            m_fingerMoveX = touch.deltaPosition.x;
            m_fingerMoveY = -touch.deltaPosition.y;
        }
    } else if (Input::GetMouseButton(0)) {
        m_fingerMoveX = Input::GetAxis("Mouse X");
        m_fingerMoveY = Input::GetAxis("Mouse Y");
    }
    // One axis at the threshold is enough: 0.4 across and 0.1 up goes on, 0.2 and 0.1 waits for a
    // later frame.
    if (std::fabs(m_fingerMoveX) < kDragThreshold && std::fabs(m_fingerMoveY) < kDragThreshold) return;
    OnFruitMove();
    // The movement is used up, so it cannot also move the next fruit selected.
    m_fingerMoveX = 0;
    m_fingerMoveY = 0;
}

// The larger axis picks the neighbour: from row 4, column 3, a movement of (0.5, -0.2) aims at
// column 4 and (0.1, -0.6) at row 3. An exact diagonal does nothing and keeps the selection.
void FruitSpawner::OnFruitMove() {
    FruitItem* selected = m_curSelectFruit.TryGet();
    if (!selected) return;
    const float dx = m_fingerMoveX, dy = m_fingerMoveY;
    int row = selected->rowIndex, colum = selected->columIndex;
    if (std::fabs(dx) > std::fabs(dy)) {
        colum += dx > 0 ? 1 : -1;
    } else if (std::fabs(dx) < std::fabs(dy)) {
        row += dy > 0 ? 1 : -1;
    } else {
        return;
    }
    if (FruitItem* target = GetFruitItem(row, colum)) {
        StartCoroutine(
            ExchangeAndMatch(this, engine::Ref<FruitItem>(selected), engine::Ref<FruitItem>(target)));
    } else {
        // There is no neighbour on that side, for example right of column 6, so the drag ends.
        m_curSelectFruit.Reset();
    }
}

// Both cells are read before anything moves. The grid changes at once while the fruits are still
// sliding. Dropping the selection limits a drag to one swap. ExchangeAndMatch calls this again
// with the same pair to undo a swap, so by then each fruit's indices must name its new cell.
void FruitSpawner::Exchange(FruitItem& item1, FruitItem& item2) {
    const int row1 = item1.rowIndex, colum1 = item1.columIndex;
    const int row2 = item2.rowIndex, colum2 = item2.columIndex;
    SetFruitItem(row1, colum1, &item2);
    SetFruitItem(row2, colum2, &item1);
    item1.UpdatePosition(row2, colum2, true);
    item2.UpdatePosition(row1, colum1, true);
    m_curSelectFruit.Reset();
}

engine::Routine FruitSpawner::ExchangeAndMatch(FruitSpawner* self, engine::Ref<FruitItem> item1,
                                               engine::Ref<FruitItem> item2) {
    // Held in an optional so that the count can be lowered before the routine itself ends.
    std::optional<Running> running(std::in_place, self);
    self->Exchange(*item1, *item2);
    co_await engine::Wait(kExchangeSeconds);
    // The vertical runs are looked for only when no row has one; the cascade finds them later.
    if (self->CheckHorizontalMatch() || self->CheckVerticalMatch()) {
        self->RemoveMatchFruit();
        co_await engine::Wait(kRemoveSeconds);
        self->DropDownOtherFruit();
        self->m_matchFruits.clear();
        co_await engine::Wait(kDropSeconds);
        // Given up before the next round starts, which counts itself; otherwise this routine could
        // still be counted when that round reaches OnSettled.
        running.reset();
        self->StartAutoMatch();
    } else {
        // No run came of it, so the pair goes back. The grid is already restored when OnSettled
        // reads it, so there is no need to wait for the slide.
        self->Exchange(*item1, *item2);
        running.reset();
        self->OnSettled();
    }
}

void FruitSpawner::StartAutoMatch() { StartCoroutine(AutoMatchAgain(this)); }

// One round of the cascade. Each round that removes something starts the next as a new routine,
// and the first that finds no run ends the chain in OnSettled.
engine::Routine FruitSpawner::AutoMatchAgain(FruitSpawner* self) {
    std::optional<Running> running(std::in_place, self);
    if (!self->CheckHorizontalMatch() && !self->CheckVerticalMatch()) {
        running.reset();
        self->OnSettled();
        co_return;
    }
    self->RemoveMatchFruit();
    co_await engine::Wait(kRemoveSeconds);
    self->DropDownOtherFruit();
    self->m_matchFruits.clear();
    co_await engine::Wait(kDropSeconds);
    running.reset();
    self->StartAutoMatch();
}

// Longer runs are found as overlapping windows: four equal fruits in columns 2 to 5 match from
// column 2 and from column 3, and AddMatchFruit keeps the four fruits once each. A missing fruit
// matches nothing.
bool FruitSpawner::MatchWindow(FruitItem* a, FruitItem* b, FruitItem* c) {
    if (!a || !b || !c || a->fruitType != b->fruitType || b->fruitType != c->fruitType) return false;
    AddMatchFruit(*a);
    AddMatchFruit(*b);
    AddMatchFruit(*c);
    return true;
}

// With 7 columns the windows start at columns 0 to 4. The scan goes on after a hit, so one pass
// collects the horizontal runs of the whole board.
bool FruitSpawner::CheckHorizontalMatch() {
    bool found = false;
    for (int row = 0; row < kRows; ++row) {
        for (int colum = 0; colum + 2 < kColumns; ++colum) {
            if (MatchWindow(GetFruitItem(row, colum), GetFruitItem(row, colum + 1),
                            GetFruitItem(row, colum + 2)))
                found = true;
        }
    }
    return found;
}

// With 9 rows the windows start at rows 0 to 6 of each column.
bool FruitSpawner::CheckVerticalMatch() {
    bool found = false;
    for (int colum = 0; colum < kColumns; ++colum) {
        for (int row = 0; row + 2 < kRows; ++row) {
            if (MatchWindow(GetFruitItem(row, colum), GetFruitItem(row + 1, colum),
                            GetFruitItem(row + 2, colum)))
                found = true;
        }
    }
    return found;
}

// Keeps the list free of duplicates; a fruit listed twice would make its column fall twice and be
// refilled twice.
void FruitSpawner::AddMatchFruit(FruitItem& item) {
    const engine::Ref<FruitItem> ref(item);
    if (std::find(m_matchFruits.begin(), m_matchFruits.end(), ref) == m_matchFruits.end())
        m_matchFruits.push_back(ref);
}

void FruitSpawner::RemoveMatchFruit() {
    // Handlers of the removal events must not change the list under the loop.
    const std::vector<engine::Ref<FruitItem>> fruits = m_matchFruits;
    for (const engine::Ref<FruitItem>& fruit : fruits) {
        if (FruitItem* item = fruit.TryGet()) item->DestroyFruitBg();
    }
}

// Each removed fruit lets those above it sink one row, then enters again at the top. Going
// upwards, each write lands on a cell already vacated. Removed fruits higher up sink too and keep
// a current rowIndex, so the list's order doesn't matter. With rows 2, 3 and 4 removed, the fruits
// of rows 5 to 8 end in rows 2 to 5 and the reused ones in 6 to 8.
void FruitSpawner::DropDownOtherFruit() {
    for (const engine::Ref<FruitItem>& fruit : m_matchFruits) {
        FruitItem* removed = fruit.TryGet();
        if (!removed) continue;
        const int colum = removed->columIndex;
        for (int row = removed->rowIndex + 1; row < kRows; ++row) {
            FruitItem* above = GetFruitItem(row, colum);
            if (!above) continue;
            above->rowIndex -= 1;
            SetFruitItem(above->rowIndex, colum, above);
            above->UpdatePosition(above->rowIndex, colum, true);
        }
        ReuseRemovedFruit(*removed);
    }
}

// The old picture must be gone, or CreateFruitBg would keep the old kind. The fruit jumps to row
// 9, which is only a place above the board, and then slides into row 8, its new grid row.
void FruitSpawner::ReuseRemovedFruit(FruitItem& fruit) {
    const int type = RandomBelow(static_cast<int>(fruitTemplates.size()));
    fruit.CreateFruitBg(type, fruitTemplates[static_cast<std::size_t>(type)]);
    fruit.UpdatePosition(kRows, fruit.columIndex, false);
    fruit.rowIndex = kRows - 1;
    SetFruitItem(kRows - 1, fruit.columIndex, &fruit);
    fruit.UpdatePosition(kRows - 1, fruit.columIndex, true);
}

FruitTypeGrid FruitSpawner::FruitTypes() const {
    FruitTypeGrid types{};
    for (int row = 0; row < kRows; ++row) {
        for (int colum = 0; colum < kColumns; ++colum) {
            const FruitItem* item = GetFruitItem(row, colum);
            // A missing fruit gets a negative number of its own, so it equals neither a kind nor
            // another gap: row 2, column 3 gives -1 - 14 - 3 = -18.
            types[row][colum] = item ? item->fruitType : -1 - row * kColumns - colum;
        }
    }
    return types;
}

void FruitSpawner::OnSettled() {
    // While another swap or cascade is under way the grid may still change, so the check is left
    // to the routine that ends last.
    if (m_runningRoutines > 0 || fruitList.empty() || HasPossibleSwap(FruitTypes())) return;
    Reshuffle();
}

void FruitSpawner::Reshuffle() {
    const FruitTypeGrid types = FruitTypes();
    const std::optional<FruitTypeGrid> order =
        ArrangeWithoutRuns(types, [this](int n) { return RandomBelow(n); });
    if (!order) {
        engine::Debug::LogWarning("Match-3: these fruits cannot be placed without a run; the board stays");
        return;
    }
    // The loop overwrites fruitList, so sources are read from a copy; otherwise a fruit already
    // placed could be taken for the one that stood there before.
    const std::vector<std::vector<engine::Ref<FruitItem>>> before = fruitList;
    for (int row = 0; row < kRows; ++row) {
        for (int colum = 0; colum < kColumns; ++colum) {
            // A source cell is numbered row * 7 + column, so 17 means row 2, column 3.
            const int from = (*order)[row][colum];
            FruitItem* item =
                before[static_cast<std::size_t>(from / kColumns)][static_cast<std::size_t>(from % kColumns)]
                    .TryGet();
            if (!item) continue;
            SetFruitItem(row, colum, item);
            item->UpdatePosition(row, colum, true);
        }
    }
    m_curSelectFruit.Reset();
    ++m_reshuffles;
    // The board is already rearranged, so a failing notice is only logged.
    try {
        Common::PopupManager::PopDynamicIsland("提示", "没有能交换的水果了，重新摆一摆！");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Match-3: no reshuffle notice: ") + error.what());
    }
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
