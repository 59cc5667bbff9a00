#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "game/minigames/match3/GraceItem.h"
#include "game/minigames/match3/MyEventHandler.h"

namespace engine {
class Text;
}

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The score panel: adds the points of removed fruits, shows the score and the time played, and
/// congratulates at the milestones.
class GamePanel : public engine::Component {
public:
    engine::Ref<engine::Text> totalScoreText;

    static inline int m_totalScore = 0;
    static inline engine::ProcessStateReset m_totalScoreReset{m_totalScore};
    /// When the current game began, in seconds of the engine's real-time clock.
    static inline double IntiTime = 0;
    static inline engine::ProcessStateReset IntiTimeReset{IntiTime};

    std::deque<GraceItem> GraceQueue;

    void OnAddScore(const EventArgs& args);
    /// Fires the first milestone once the score reaches it: one per frame.
    void GraceSystem();
    void Add1000();

    /// "得分：{0} \n时长：{1}分{2}秒" for a score and seconds played (hours are not shown).
    static std::string ScoreLine(int score, double elapsedSeconds);
    /// The clock IntiTime counts on.
    static double Now();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_shownScore = -1;
    long long m_shownSecond = -1;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
