#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/match3/BoardAnalysis.h"
#include "game/minigames/match3/MyEventHandler.h"

namespace engine {
class Transform;
}

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

class FruitItem;

/// The board: the grid of 63 fruits, the drag that swaps two of them, runs, removal, the fall
/// and refill, and the cascade. It reports selections, removals and points only through the
/// event dispatcher.
class FruitSpawner : public engine::Component {
public:
    /// The fruit picture templates; their number is the number of kinds. Set before the board
    /// starts.
    std::vector<std::string> fruitTemplates;
    /// fruitList[row][column].
    std::vector<std::vector<engine::Ref<FruitItem>>> fruitList;
    engine::Transform* m_fruitRoot = nullptr;
    engine::Ref<FruitItem> m_curSelectFruit;
    float m_fingerMoveX = 0;
    float m_fingerMoveY = 0;
    std::vector<engine::Ref<FruitItem>> m_matchFruits;

    /// Picks the kinds of new fruits and the reshuffles from a generator seeded so, instead of the
    /// app's random source (for replays and tests).
    void UseSeed(std::uint32_t seed);
    /// Starts a cascade from the board as it is (the start-up does so after the fill).
    void StartAutoMatch();
    /// How often the board was shuffled anew because no swap was left.
    int reshuffleCount() const { return m_reshuffles; }

    FruitItem* GetFruitItem(int rowIndex, int columIndex) const;
    void SetFruitItem(int rowIndex, int columIndex, FruitItem* item);
    void OnFruitSelected(const EventArgs& args);

    void SpawnFruitArrayList();
    FruitItem& AddRandomFruitItem(int rowIndex, int columIndex);
    void OnFruitMove();
    void Exchange(FruitItem& item1, FruitItem& item2);
    bool CheckHorizontalMatch();
    bool CheckVerticalMatch();
    void AddMatchFruit(FruitItem& item);
    void RemoveMatchFruit();
    void DropDownOtherFruit();
    void ReuseRemovedFruit(FruitItem& fruit);

    /// The kinds on the board now.
    FruitTypeGrid FruitTypes() const;
    /// Swaps and cascades under way.
    int runningRoutines() const { return m_runningRoutines; }
    /// Gives the same fruits new places with no run and a possible swap, sliding them there.
    void Reshuffle();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine ExchangeAndMatch(FruitSpawner* self, engine::Ref<FruitItem> item1,
                                            engine::Ref<FruitItem> item2);
    static engine::Routine AutoMatchAgain(FruitSpawner* self);
    /// After a cascade that found no run, with nothing else under way.
    void OnSettled();
    bool MatchWindow(FruitItem* a, FruitItem* b, FruitItem* c);
    int RandomBelow(int count);

    /// Counts a routine under way for as long as it lives (its frame may outlive the board).
    class Running {
    public:
        explicit Running(FruitSpawner* spawner) : m_spawner(spawner) { ++m_spawner->m_runningRoutines; }
        ~Running() {
            if (FruitSpawner* spawner = m_spawner.TryGet()) --spawner->m_runningRoutines;
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        engine::Ref<FruitSpawner> m_spawner;
    };

    int m_runningRoutines = 0;
    int m_reshuffles = 0;
    bool m_seeded = false;
    std::mt19937 m_random;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
