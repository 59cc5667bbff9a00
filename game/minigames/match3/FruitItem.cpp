/*
 * Runs one fruit: its cell, its picture, its sounds and the press that selects it. Update polls
 * the input and, for a press on this fruit, dispatches the selected event with the fruit itself,
 * leaving the choice of what follows to the listeners. DestroyFruitBg removes only the picture,
 * then announces the place and the points; the fruit object itself stays. The picture comes from
 * CreateFruitBg, and UpdatePosition moves the parent object, so the picture goes along.
 */
#include "game/minigames/match3/FruitItem.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/EventSystem.h"
#include "game/minigames/match3/EventDef.h"
#include "game/minigames/match3/EventDispatcher.h"
#include "game/minigames/match3/GlobalDef.h"
#include "game/minigames/match3/XiaoLeManager.h"
#include "game/minigames/match3/XiaoXiaoLePaths.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

constexpr float kMoveSeconds = 0.3f;
constexpr float kPictureScale = 0.9f;

// A sound that fails to load is logged and becomes null, which PlayOnce skips, so the game goes on
// without it.
std::shared_ptr<const engine::AudioClip> LoadSound(const std::string& path) {
    try {
        return engine::AudioClip::FromResource(path);
    } catch (const std::exception& error) {
        engine::Debug::LogError("Match-3: no sound " + path + ": " + error.what());
        return nullptr;
    }
}

void PlayOnce(const engine::Ref<engine::AudioSource>& player,
              const std::shared_ptr<const engine::AudioClip>& clip) {
    if (engine::AudioSource* source = player.TryGet(); source && clip) source->PlayOneShot(clip);
}

}  // namespace

void FruitItem::Awake() {
    m_selfTransform = &transform();
    if (engine::GameObject* player = engine::GameObject::Find(XiaoXiaoLePaths::SoundPlayer))
        audioSource = player->GetComponent<engine::AudioSource>();
    if (!Clip_Xiao) {
        // Seven slots let the clips be indexed by their numbers 1 to 6; slot 0 stays null.
        Clip_Xiao = std::make_unique<std::array<std::shared_ptr<const engine::AudioClip>, 7>>();
        for (int n = 1; n <= 6; ++n)
            (*Clip_Xiao)[n] = LoadSound(XiaoXiaoLePaths::XiaoSound + std::to_string(n));
    }
}

void FruitItem::CreateFruitBg(int type, std::string_view fruitTemplate) {
    // While a picture exists a second call changes nothing, not even the type, so the type and the
    // picture stay in step.
    if (fruitSpriteObj) return;
    fruitType = type;
    engine::GameObject& picture =
        engine::Engine::Current().resources().Instantiate(fruitTemplate, &transform());
    picture.transform().SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
    fruitSpriteObj = picture;
}

void FruitItem::UpdatePosition(int row, int colum, bool animate) {
    // The cell changes at once, even when the move takes 0.3 s, so during the tween the indices
    // already name the target and not the place on screen.
    rowIndex = row;
    columIndex = colum;
    const engine::Vector3 centre = GlobalDef::CellCentre(row, colum);
    if (animate) {
        engine::Engine::Current().tweens().DoLocalMove(transform(), centre, kMoveSeconds);
    } else {
        transform().SetLocalPosition(centre);
    }
}

void FruitItem::PlayExchangeAudio() {
    // Loaded at the first press; after a failure the clip is still null, so the next press tries
    // again.
    if (!Clip_Exchange) Clip_Exchange = LoadSound(XiaoXiaoLePaths::ExchangeSound);
    PlayOnce(audioSource, Clip_Exchange);
}

void FruitItem::DestroyFruitBg() {
    if (engine::GameObject* events = engine::GameObject::Find("EventSystem")) {
        if (auto* manager = events->GetComponent<XiaoLeManager>()) manager->ChangeVelkie();
    }
    if (Clip_Xiao) PlayOnce(audioSource, (*Clip_Xiao)[AudioCount]);
    // Steps through the clips 1 to 6 and back to 1, so fruits that vanish one after another sound
    // different numbers.
    if (++AudioCount > 6) AudioCount = 1;
    if (engine::GameObject* picture = fruitSpriteObj.TryGet()) engine::Destroy(*picture);
    // Emptied so that CreateFruitBg can give this fruit a new picture.
    fruitSpriteObj.Reset();
    EventDispatcher& dispatcher = EventDispatcher::instance();
    // The position is the fruit's own, so it is still valid after the picture is destroyed.
    // Listeners get it as an engine::Vector3, the type EffectSpawner casts to.
    dispatcher.DispatchEvent(EventDef::EVENT_FRUIT_DISAPPEAR, {transform().position()});
    dispatcher.DispatchEvent(EventDef::EVENT_ADD_SCORE, {10});
}

bool FruitItem::Contains(engine::Vector2 windowPixel) const {
    const engine::Camera* camera = engine::Camera::main();
    const auto* collider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!camera || !collider || !collider->enabled()) return false;
    const engine::Vector3 point = camera->WindowToWorldPoint(windowPixel);
    const engine::Vector3 scale = transform().lossyScale();
    const engine::Vector3 centre =
        transform().TransformPoint({collider->offset().x, collider->offset().y, 0});
    // Compares against half the scaled size on each axis: a collider 1 wide at scale 0.9 reaches
    // 0.45 to either side, edges included. Rotation is not considered, and fabs keeps the extent
    // positive for a mirrored fruit.
    return std::fabs(point.x - centre.x) <= collider->size().x * std::fabs(scale.x) / 2 &&
           std::fabs(point.y - centre.y) <= collider->size().y * std::fabs(scale.y) / 2;
}

bool FruitItem::PressBegan() const {
    using engine::Input;
    const auto uncovered = [](engine::Vector2 point) {
        // A press on a popup or a button over the board is theirs.
        const engine::EventSystem* events = engine::EventSystem::current();
        // With no event system nothing can cover the board, so the press counts.
        return !events || events->RaycastAll(point).empty();
    };
    if (Input::touchCount() > 0) {
        const engine::Touch touch = Input::GetTouch(0);
        // Contains comes first, so the UI raycast runs only for a fruit that lies under the press.
        if (touch.phase == engine::TouchPhase::Began)
            return Contains(touch.position) && uncovered(touch.position);
        // Only the first finger selects. When another finger begins, the method stops here instead
        // of going on to the mouse test, which could take that touch for a click.
        for (const engine::Touch& other : Input::touches()) {
            if (other.phase == engine::TouchPhase::Began) return false;
        }
    }
    if (!Input::GetMouseButtonDown(0)) return false;
    const engine::Vector2 pointer = Input::mousePosition();
    return Contains(pointer) && uncovered(pointer);
}

void FruitItem::Update() {
    if (!PressBegan()) return;
    PlayExchangeAudio();
    // The argument is stored as a FruitItem*, so a listener must cast to exactly that type.
    EventDispatcher::instance().DispatchEvent(EventDef::EVENT_FRUIT_SELECTED, {this});
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
