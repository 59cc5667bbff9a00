#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/minigames/match3/MyEventHandler.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Plays a burst and a floating score where a fruit disappeared. Effects are pooled: one goes
/// back to its pool only when its animation reports "finish", and a new one is made only when
/// the pool is empty, so each pool grows to the most effects seen at once and never shrinks.
class EffectSpawner : public engine::Component {
public:
    /// The effect templates (each carries an AnimationEvent; the score effect a TextMesh).
    std::string disappearEffectTemplate;
    std::string scoreEffectTemplate;
    std::deque<engine::Ref<engine::GameObject>> m_disappearEffectPool;
    std::deque<engine::Ref<engine::TextMesh>> m_scoreEffectPool;
    engine::Transform* m_effectRoot = nullptr;

    void OnFruitDisappear(const EventArgs& args);
    void ShowDisappearEffect(engine::Vector3 pos);
    void ShowScoreEffect(engine::Vector3 pos, int addScore);

    /// How many effects of each kind were ever made.
    int disappearEffectsMade() const { return m_disappearMade; }
    int scoreEffectsMade() const { return m_scoreMade; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject& MakeEffect(const std::string& effectTemplate, bool score);

    int m_disappearMade = 0;
    int m_scoreMade = 0;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
