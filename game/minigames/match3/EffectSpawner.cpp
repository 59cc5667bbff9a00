/*
 * Answers each fruit's disappearance with two effects, taken from a pool or built from a template.
 * Showing an effect activates it, and its animation's "finish" event runs the callback set in
 * MakeEffect, which hides it and returns it to its pool. Awake must run before an effect is made,
 * because it sets the parent for new ones.
 */
#include "game/minigames/match3/EffectSpawner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/minigames/match3/AnimationEvent.h"
#include "game/minigames/match3/EventDef.h"
#include "game/minigames/match3/EventDispatcher.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

/// The oldest idle entry whose object still lives; pops the dead ones on the way.
template <class T>
T* TakeIdle(std::deque<engine::Ref<T>>& pool) {
    while (!pool.empty()) {
        T* idle = pool.front().TryGet();
        pool.pop_front();
        if (idle) return idle;
    }
    return nullptr;
}

}  // namespace

void EffectSpawner::Awake() {
    m_effectRoot = &transform();
    EventDispatcher::instance().Regist(EventDef::EVENT_FRUIT_DISAPPEAR,
                                       MyEventHandler(*this, &EffectSpawner::OnFruitDisappear));
}

void EffectSpawner::OnDestroy() {
    // An equal handler built afresh is enough here, because the dispatcher compares keys and not
    // handler objects.
    EventDispatcher::instance().UnRegist(EventDef::EVENT_FRUIT_DISAPPEAR,
                                         MyEventHandler(*this, &EffectSpawner::OnFruitDisappear));
}

void EffectSpawner::OnFruitDisappear(const EventArgs& args) {
    // The first argument must hold exactly an engine::Vector3; otherwise the cast throws.
    const engine::Vector3 pos = std::any_cast<engine::Vector3>(args.at(0));
    ShowDisappearEffect(pos);
    ShowScoreEffect(pos, 10);
}

engine::GameObject& EffectSpawner::MakeEffect(const std::string& effectTemplate, bool score) {
    engine::GameObject& effect =
        engine::Engine::Current().resources().Instantiate(effectTemplate, m_effectRoot);
    auto* events = effect.GetComponent<AnimationEvent>();
    // Without this component "finish" would never reach the spawner, and the effect would neither
    // hide nor return to its pool.
    if (!events)
        throw engine::EngineError("The effect template " + effectTemplate + " carries no AnimationEvent");
    const engine::Ref<EffectSpawner> spawner(this);
    const engine::Ref<engine::GameObject> self(effect);
    const engine::Ref<engine::TextMesh> label(effect.GetComponentInChildren<engine::TextMesh>(true));
    // The callback captures Refs, so it can notice that the effect or the spawner has gone. The
    // effect is hidden even when no spawner is left to pool it.
    events->aniEventCb = [spawner, self, label, score](const std::string& moment) {
        if (moment != "finish" || !self) return;
        self->SetActive(false);
        if (!spawner) return;
        if (score) {
            // The score pool keeps the label rather than the root, so ShowScoreEffect has the text
            // at hand and climbs to the root from it.
            spawner->m_scoreEffectPool.push_back(label);
        } else {
            spawner->m_disappearEffectPool.push_back(self);
        }
    };
    return effect;
}

void EffectSpawner::ShowDisappearEffect(engine::Vector3 pos) {
    engine::GameObject* effect = TakeIdle(m_disappearEffectPool);
    if (!effect) {
        effect = &MakeEffect(disappearEffectTemplate, false);
        ++m_disappearMade;
    }
    effect->SetActive(true);
    effect->transform().SetPosition(pos);
}

void EffectSpawner::ShowScoreEffect(engine::Vector3 pos, int addScore) {
    engine::TextMesh* label = TakeIdle(m_scoreEffectPool);
    if (!label) {
        engine::GameObject& effect = MakeEffect(scoreEffectTemplate, true);
        // The `true` also finds a label on an inactive child.
        label = effect.GetComponentInChildren<engine::TextMesh>(true);
        if (!label) throw engine::EngineError("The score effect template carries no TextMesh");
        ++m_scoreMade;
    }
    // The label floats inside its effect's root, which stands where the fruit was.
    AnimationEvent* root = label->gameObject().GetComponentInParent<AnimationEvent>();
    engine::GameObject& effect = root ? root->gameObject() : label->gameObject();
    effect.SetActive(true);
    effect.transform().SetPosition(pos);
    // Set on every showing, since a pooled label still carries the text of its last use.
    label->SetText(std::to_string(addScore));
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
