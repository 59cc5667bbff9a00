// The runner's scene: the track on "MainCanvas" (backgrounds, the ground, the obstacle
// generator and her), the jump button and the distance on a canvas above it, and the run's
// shared state, which opens the start menu.

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSpace2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/minigames/runner/JumpAnimations.h"
#include "game/minigames/runner/JumpArt.h"
#include "game/minigames/runner/JumpContent.h"
#include "game/minigames/runner/JumpDistanceText.h"
#include "game/minigames/runner/JumpKeyboard.h"
#include "game/minigames/runner/JumpPaths.h"
#include "game/minigames/runner/Maplogic.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"
#include "game/minigames/runner/MiniGame_VelkiePlayer.h"
#include "game/minigames/runner/Obstacle.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

using engine::Vector2;
using TemplateKit::OptionalPicture;

constexpr float kBackgroundWidth = 1920;
// The track's surface, 200 units above the canvas's bottom: the ground collider is the 20 units
// below it, so obstacles, which stand on its bottom, sink 20 units into the grass.
constexpr float kGroundCentre = 190;
constexpr float kGroundThickness = 20;
// Her rectangle (her frames' size) and where she stands, from the canvas's centre; her feet are
// 8 units above the frame's bottom, and the collider reaches them.
constexpr Vector2 kPlayerSize{220, 300};
constexpr Vector2 kPlayerStart{360, -198};
constexpr Vector2 kPlayerBody{110, 284};
constexpr float kPlayerGravityScale = 3;
constexpr Vector2 kJumpButtonSize{200, 200};

/// A root canvas laid out by height: the track and her jump sit at the same heights in every
/// window; a narrower window shows less of the track ahead.
engine::GameObject& TrackCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::GameObject& canvas = engine::CreateUiRoot(scene, std::move(name));
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {GameManager::kReferenceWidth, GameManager::kReferenceHeight};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 1;
    return canvas;
}

engine::Image& Picture(engine::GameObject& object, engine::Resources& resources, std::string_view path,
                       engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    if (auto picture = OptionalPicture(resources, path)) {
        image.SetSprite(std::move(picture));
    } else {
        image.SetColor(fallback);
    }
    image.SetRaycastTarget(false);
    return image;
}

void BuildBackgrounds(engine::GameObject& canvas, engine::Resources& resources) {
    engine::GameObject& sky = engine::CreateUiObject(canvas, "Sky");
    GameManager::StretchOverParent(sky);
    sky.AddComponent<engine::Image>().SetColor(JumpArt::Sky);
    sky.GetComponent<engine::Image>()->SetRaycastTarget(false);

    auto& map = canvas.AddComponent<Maplogic>();
    int index = 0;
    for (std::string_view path : JumpArt::Backgrounds) {
        engine::GameObject& background =
            engine::CreateUiObject(canvas, "Background" + std::to_string(index + 1));
        engine::RectTransform& rect = engine::RectOf(background);
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({kBackgroundWidth, GameManager::kReferenceHeight});
        rect.SetAnchoredPosition({kBackgroundWidth * static_cast<float>(index), 0});
        Picture(background, resources, path, JumpArt::Sky);
        map.backgrounds.emplace_back(&rect);
        ++index;
    }
}

engine::GameObject& BuildGround(engine::GameObject& canvas) {
    engine::GameObject& ground = engine::CreateUiObject(canvas, "Ground");
    ground.SetTag("glound");
    engine::RectTransform& rect = engine::RectOf(ground);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, kGroundThickness});
    rect.SetAnchoredPosition({0, kGroundCentre});
    // Far wider than any window, so she never runs off its end.
    ground.AddComponent<engine::BoxCollider2D>().SetSize({20000, kGroundThickness});
    return ground;
}

void BuildObstacles(engine::GameObject& canvas, engine::Resources& resources, engine::GameObject& ground) {
    engine::GameObject& creator = engine::CreateUiObject(canvas, "ObstacleCreator");
    auto& generator = creator.AddComponent<Obstacle>();
    generator.alignmentObject = engine::Ref(&engine::RectOf(ground));
    for (std::string_view path : JumpArt::Obstacles) {
        if (auto picture = OptionalPicture(resources, path))
            generator.obstacles.push_back(std::move(picture));
    }
    generator.minInterval = 1.6f;
    generator.maxInterval = 3.2f;
}

MiniGame_VelkiePlayer& BuildPlayer(engine::GameObject& canvas, engine::Resources& resources) {
    engine::GameObject& her = engine::CreateUiObject(canvas, "Vozadivade");
    engine::RectTransform& rect = engine::RectOf(her);
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(kPlayerSize);
    rect.SetAnchoredPosition(kPlayerStart);

    engine::GameObject& body = engine::CreateUiObject(her, "Body");
    GameManager::StretchOverParent(body);
    Picture(body, resources, JumpArt::RunFrames[0], JumpArt::Figure);

    std::vector<std::shared_ptr<const engine::PictureData>> frames;
    for (std::string_view path : JumpArt::RunFrames) {
        if (auto picture = OptionalPicture(resources, path)) frames.push_back(std::move(picture));
    }
    auto& animator = her.AddComponent<engine::Animator>(
        PlayerController(std::move(frames), OptionalPicture(resources, JumpArt::DownFrame)));
    // She stands still until a run starts.
    animator.SetEnabled(false);

    auto& rigidbody = her.AddComponent<engine::Rigidbody2D>();
    rigidbody.SetFreezeRotation(true);
    rigidbody.SetGravityScale(kPlayerGravityScale);
    auto& collider = her.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(kPlayerBody);
    collider.SetOffset({0, (kPlayerBody.y - kPlayerSize.y) * 0.5f + 8});
    collider.SetFriction(0);

    auto& sound = her.AddComponent<engine::AudioSource>();
    sound.SetPlayOnAwake(false);

    auto& player = her.AddComponent<MiniGame_VelkiePlayer>();
    player.ani = engine::Ref(&animator);
    player.rigbody = engine::Ref(&rigidbody);
    player.rectp = engine::Ref(&rect);
    player.audioSource = engine::Ref(&sound);
    return player;
}

void BuildControls(engine::Scene& scene, engine::Resources& resources, MiniGame_VelkiePlayer& player) {
    engine::GameObject& hud = TrackCanvas(scene, "JumpCanvas", 10);

    engine::GameObject& jump = TemplateKit::Placed(
        hud, "Button_Jump", {.anchor = {1, 0}, .position = {-80, 60}, .size = kJumpButtonSize});
    auto& image = jump.AddComponent<engine::Image>();
    if (auto picture = OptionalPicture(resources, JumpArt::JumpButton)) {
        image.SetSprite(std::move(picture));
    } else {
        image.SetColor(JumpArt::Figure);
    }
    auto& button = jump.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(button);
    button.onClick.AddListener(engine::Bind(engine::Ref(&player), &MiniGame_VelkiePlayer::Jump));
    player.Touch = engine::Ref(&button);
    hud.AddComponent<JumpKeyboard>().jumpButton = engine::Ref(&button);

    engine::GameObject& pill =
        TemplateKit::Placed(hud, "Distance", {.anchor = {0, 1}, .position = {48, -40}, .size = {300, 84}});
    TemplateKit::Fill(pill, JumpArt::Pill).SetRaycastTarget(false);
    engine::Text& label = TemplateKit::Label(TemplateKit::Stretched(pill, "Text"), "0 米", 44, JumpArt::Ink,
                                             engine::TextAnchor::MiddleCenter);
    label.SetFontStyle(engine::FontStyle::Bold);
    pill.AddComponent<JumpDistanceText>().label = engine::Ref(&label);
}

void BuildJumpScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();

    engine::GameObject& canvas = TrackCanvas(scene, "MainCanvas", 0);
    // Canvas units are centimetres to the solver: her jump is a few metres, the track a few metres a second.
    canvas.AddComponent<engine::PhysicsSpace2D>().SetUnitsPerMeter(MiniGameRunStruct_Jump::UnitsPerMetre);
    BuildBackgrounds(canvas, resources);
    engine::GameObject& ground = BuildGround(canvas);
    BuildObstacles(canvas, resources, ground);
    MiniGame_VelkiePlayer& player = BuildPlayer(canvas, resources);
    BuildControls(scene, resources, player);
    // Escape during a run ends it (its distance counts) and goes back to the lobby, as the menu's
    // button does; the menu, above it, answers Escape itself while it shows.
    canvas.AddComponent<Common::PopupLayer>().onEscape = [] {
        MiniGameRunStruct_Jump::GameState = false;
        GameManager::LoadingSceneManager("Game-Lobby");
    };

    scene.CreateRoot("MiniGameRunStruct_Jump").AddComponent<MiniGameRunStruct_Jump>();
}

}  // namespace

void RegisterJumpScene(engine::SceneManager& scenes) {
    std::vector<engine::ResourceRequest> pictures;
    const auto add = [&](std::string_view path) {
        pictures.push_back(engine::Resources::PreloadPicture(std::string(path)));
    };
    for (std::string_view path : JumpArt::Backgrounds) add(path);
    for (std::string_view path : JumpArt::RunFrames) add(path);
    for (std::string_view path : JumpArt::Obstacles) add(path);
    add(JumpArt::DownFrame);
    add(JumpArt::JumpButton);
    scenes.Register({JumpPaths::JumpScene, BuildJumpScene, {}, std::move(pictures)});
}

}  // namespace ScenesScripts::MiniGame::Jump
