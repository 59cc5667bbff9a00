/*
 * Adds up points from the score event and shows them with the time played. Points go into the
 * static m_totalScore as events arrive, while the text and the milestones advance in Update only
 * while XiaoLeManager::IsGaming is set.
 */
#include "game/minigames/match3/GamePanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupManager.h"
#include "game/minigames/match3/EventDef.h"
#include "game/minigames/match3/EventDispatcher.h"
#include "game/minigames/match3/XiaoLeManager.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

double GamePanel::Now() { return engine::Time::realtimeSinceStartup(); }

// Negative times count as 0 and minutes wrap at 60: 3725 s is 62 minutes and 5 seconds, shown as
// 2分5秒.
std::string GamePanel::ScoreLine(int score, double elapsedSeconds) {
    const long long whole = static_cast<long long>(std::floor(std::max(0.0, elapsedSeconds)));
    return "得分：" + std::to_string(score) + " \n时长：" + std::to_string(whole / 60 % 60) + "分" +
           std::to_string(whole % 60) + "秒";
}

void GamePanel::Awake() {
    IntiTime = Now();
    EventDispatcher::instance().Regist(EventDef::EVENT_ADD_SCORE,
                                       MyEventHandler(*this, &GamePanel::OnAddScore));
    // Must stay in ascending order, since GraceSystem looks only at the front.
    GraceQueue = {{1000, "1000分大关！"},
                  {2000, "恭喜来到2000分！"},
                  {5000, "已经达到一万的一半了！"},
                  {7000, "7000分了，继续加油！"},
                  {10000, "恭喜突破一万！继续努力吧！"}};
}

void GamePanel::OnDestroy() {
    EventDispatcher::instance().UnRegist(EventDef::EVENT_ADD_SCORE,
                                         MyEventHandler(*this, &GamePanel::OnAddScore));
}

// The first argument must be exactly an int; an empty list or another type throws.
void GamePanel::OnAddScore(const EventArgs& args) { m_totalScore += std::any_cast<int>(args.at(0)); }

void GamePanel::Update() {
    if (!XiaoLeManager::IsGaming) return;
    const double elapsed = Now() - IntiTime;
    // Rounded as in ScoreLine, so a new second here means a new text there. The shown values start
    // at -1, which forces the first write.
    const long long second = static_cast<long long>(std::floor(std::max(0.0, elapsed)));
    // The line changes once a second or with the score; only then is it written again.
    if (engine::Text* text = totalScoreText.TryGet();
        text && (second != m_shownSecond || m_totalScore != m_shownScore)) {
        text->SetText(ScoreLine(m_totalScore, elapsed));
        m_shownSecond = second;
        m_shownScore = m_totalScore;
    }
    GraceSystem();
}

void GamePanel::GraceSystem() {
    if (GraceQueue.empty() || m_totalScore < GraceQueue.front().Score) return;
    // Copied because pop_front destroys the entry. A jump from 900 to 2100 points shows the 1000
    // notice now and the 2000 one next frame.
    const GraceItem milestone = GraceQueue.front();
    GraceQueue.pop_front();
    Common::PopupManager::PopDynamicIsland("恭喜", milestone.Name);
}

void GamePanel::Add1000() { m_totalScore += 1000; }

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
