/*
 * Builds the match-3 scene in code and registers it together with the pictures to load ahead.
 * BuildWorld makes the camera, backdrop, sound source and effect root; the canvas then gets the
 * character, the score board, the close button and the mode panel. The controller is created last,
 * because it needs references to those pieces, and only then are the buttons connected to it. No
 * play field is made here: XiaoLeManager creates it when a game starts.
 */
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/minigames/match3/BoardCameraFit.h"
#include "game/minigames/match3/EffectSpawner.h"
#include "game/minigames/match3/GamePanel.h"
#include "game/minigames/match3/XiaoLeManager.h"
#include "game/minigames/match3/XiaoXiaoLeArt.h"
#include "game/minigames/match3/XiaoXiaoLePaths.h"
#include "game/minigames/match3/XiaoXiaoLeTemplates.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

using namespace TemplateKit;
namespace Art = XiaoXiaoLeArt;

constexpr ButtonLook kCloseLook{.picture = Common::PopupArt::ButtonSecondary,
                                .fallback = Common::PopupArt::Cream,
                                .labelColor = Common::PopupArt::Ink};
constexpr ButtonLook kModeLook{.picture = Common::PopupArt::ButtonPrimary,
                               .fallback = Art::Lilac,
                               .labelColor = Common::PopupArt::OnLilac};

/// The buttons that act on the scene's controller, wired once it exists (it is built last, on
/// "EventSystem").
struct ManagerButtons {
    // Empty until the building functions store their buttons here; BuildXiaoXiaoLeScene
    // dereferences all three when it adds the listeners, so each must be filled by then.
    engine::Ref<engine::Button> endless, timed, close;
};

// Returns the camera fit because it is only half set up here: the backdrop is known, but the
// character is built later on the canvas.
BoardCameraFit& BuildWorld(engine::Scene& scene, engine::Resources& resources) {
    engine::GameObject& cameraObject = scene.CreateRoot("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(Art::Sky);

    engine::GameObject& backdrop = scene.CreateRoot("Backdrop");
    auto& picture = backdrop.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(OptionalPicture(resources, Art::Backdrop));
    picture.SetPixelsPerUnit(Art::PixelsPerUnit);
    // The lowest of the sorting orders, so the frame, tiles, fruits and effects are drawn over it.
    picture.SetSortingOrder(BackdropOrder);
    auto& fit = cameraObject.AddComponent<BoardCameraFit>();
    fit.backdrop = picture;

    engine::GameObject& audio = scene.CreateRoot("AudioSystem");
    // The object names together form the path XiaoXiaoLePaths::SoundPlayer, so renaming either one
    // breaks that path. The source stays silent until something plays it.
    audio.CreateChild("Audio Source - Back").AddComponent<engine::AudioSource>().SetPlayOnAwake(false);

    auto& effects = scene.CreateRoot("EffectRoot").AddComponent<EffectSpawner>();
    // The spawner gets template paths, not objects; RegisterEffectTemplates has the job of
    // registering the burst and the floating score.
    effects.disappearEffectTemplate = XiaoXiaoLePaths::DisappearEffect;
    effects.scoreEffectTemplate = XiaoXiaoLePaths::ScoreEffect;
    return fit;
}

engine::Text& Heading(engine::GameObject& parent, std::string name, std::string text, int size,
                      const Placement& placement) {
    engine::Text& label = Label(Placed(parent, std::move(name), placement), std::move(text), size, Art::Ink,
                                engine::TextAnchor::MiddleCenter);
    label.SetFontStyle(engine::FontStyle::Bold);
    return label;
}

// Builds the panel in its resting place at the canvas centre, the {0, 0} to which Call_Limit
// slides it back. The mode buttons are handed out through the buttons argument and have no
// listeners yet.
engine::GameObject& BuildModePanel(engine::GameObject& canvas, engine::Resources& resources,
                                   ManagerButtons& buttons) {
    engine::GameObject& panel =
        Placed(canvas, "GameStarttingBoard", {.anchor = {0.5f, 0.5f}, .size = {1000, 640}});
    Fill(panel, resources, Art::ModePanel, Art::Cream);
    Heading(panel, "Title", "消消乐", 56, {.anchor = {0.5f, 1}, .position = {0, -18}, .size = {600, 88}});
    Label(Placed(panel, "Rule", {.anchor = {0.5f, 1}, .position = {0, -120}, .size = {860, 100}}),
          "按住水果拖向相邻的格子交换位置，横竖连成三个或更多就会消除，每个得10分。", 34, Art::Ink,
          engine::TextAnchor::MiddleCenter);
    // One row per mode. The slot is a pointer to a ManagerButtons member, which lets the loop
    // below store each button in the right field without a branch. The x values lie 460 apart, so
    // the 400 wide cards keep a gap of 60.
    const struct {
        const char* name;
        const char* label;
        const char* line;
        std::string_view picture;
        float x;
        engine::Ref<engine::Button> ManagerButtons::*slot;
    } modes[] = {
        {"Button_Infinity", "无尽模式", "不限时间，想玩多久就玩多久", Art::ModeEndless, -230,
         &ManagerButtons::endless},
        {"Button_Limit", "限时模式", "60秒内尽量多得分", Art::ModeTimed, 230, &ManagerButtons::timed},
    };
    for (const auto& mode : modes) {
        engine::GameObject& card =
            Placed(panel, std::string(mode.name) + "_Card",
                   {.anchor = {0.5f, 0}, .position = {mode.x, 202}, .size = {400, 200}});
        // The card is only a picture; it takes no pointer input, and the button made below is what
        // starts the mode.
        Fill(card, resources, mode.picture, Art::LilacPale).SetRaycastTarget(false);
        Label(Placed(panel, std::string(mode.name) + "_Line",
                     {.anchor = {0.5f, 0}, .position = {mode.x, 148}, .size = {420, 48}}),
              mode.line, 30, Art::Ink, engine::TextAnchor::MiddleCenter);
        // For the "Button_Limit" row this assigns buttons.timed.
        buttons.*mode.slot =
            LabelledButton(panel, resources, mode.name, mode.label, kModeLook,
                           {.anchor = {0.5f, 0}, .position = {mode.x, 28}, .size = {360, 112}});
    }
    return panel;
}

// Builds the score board and gives its text to the GamePanel. That component sits on the canvas
// and not on this board, so hiding the board does not deactivate the component's own object.
engine::GameObject& BuildScorePanel(engine::GameObject& canvas, engine::Resources& resources,
                                    GamePanel& panel) {
    engine::GameObject& board =
        Placed(canvas, "GameBoard", {.anchor = {1, 1}, .position = {-40, -40}, .size = {560, 240}});
    Fill(board, resources, Art::ScorePanel, Art::Cream).SetRaycastTarget(false);
    engine::Text& text = Label(Stretched(board, "TotalScore", {48, 32, 36, 44}), "", 44, Art::Ink,
                               engine::TextAnchor::MiddleLeft);
    text.SetLineSpacing(1.15f);
    panel.totalScoreText = text;
    // Hidden until SlideOutAndPlay activates it at the start of a game; Call_Limit hides it again.
    board.SetActive(false);
    return board;
}

// The order matters: the fit and the button references come from the earlier steps, and the
// controller at the end ties them together.
void BuildXiaoXiaoLeScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();
    BoardCameraFit& fit = BuildWorld(scene, resources);

    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "MainCanvas");
    auto& scores = canvas.AddComponent<GamePanel>();
    // Escape leaves the game when nothing is open above it.
    auto& layer = canvas.AddComponent<Common::PopupLayer>();

    engine::GameObject& character =
        Placed(canvas, "Velkie_Img", {.anchor = {0, 0.5f}, .position = {40, -20}, .size = {540, 720}});
    // MediumFirst is the same picture as number 1 of the set that XiaoLeManager loads, so the
    // character is already shown before the first ChangeVelkie.
    engine::Image& characterImage = Fill(character, resources, Art::MediumFirst, Art::Cream);
    characterImage.SetPreserveAspect(true);
    characterImage.SetRaycastTarget(false);
    // Completes the camera fit that BuildWorld began.
    fit.character = engine::RectOf(character);

    engine::GameObject& board = BuildScorePanel(canvas, resources, scores);
    ManagerButtons buttons;
    buttons.close = LabelledButton(canvas, resources, "Button_Close", "返回大厅", kCloseLook,
                                   {.anchor = {1, 0}, .position = {-40, 40}, .size = {360, 112}});
    engine::GameObject& modePanel = BuildModePanel(canvas, resources, buttons);

    engine::GameObject& eventSystem = scene.CreateRoot("EventSystem");
    eventSystem.AddComponent<engine::EventSystem>();
    auto& manager = eventSystem.AddComponent<XiaoLeManager>();
    // XiaoLeManager::Awake reads none of these three references, so they can be set after the
    // component has been added.
    manager.GameBoard = board;
    manager.GameStarttingBoard = engine::RectOf(modePanel);
    manager.Velkie_Img = characterImage;
    const engine::Ref<XiaoLeManager> controller(manager);
    buttons.endless->onClick.AddListener(engine::Bind(controller, &XiaoLeManager::StartGame_Infinity));
    buttons.timed->onClick.AddListener(engine::Bind(controller, &XiaoLeManager::StartGame_Limit));
    buttons.close->onClick.AddListener(engine::Bind(controller, &XiaoLeManager::Button_Click_Close));
    // Escape runs the same handler as the close button, so both ways out behave alike.
    layer.onEscape = engine::Bind(controller, &XiaoLeManager::Button_Click_Close);
}

}  // namespace

// Hands over the building function without running it, along with 4 + 5 + 6 = 15 pictures to load
// first.
void RegisterXiaoXiaoLeScene(engine::SceneManager& scenes) {
    // The big pictures decode on workers behind the loading screen.
    std::vector<engine::ResourceRequest> pictures;
    for (std::string_view picture : {Art::Backdrop, Art::BoardFrame, Art::ModePanel, Art::IceTile})
        pictures.push_back(engine::Resources::PreloadPicture(std::string(picture)));
    // The same five names that XiaoLeManager::Awake loads, counted from 1. A change to the number
    // of pictures has to be made in both loops.
    for (int n = 1; n <= 5; ++n)
        pictures.push_back(
            engine::Resources::PreloadPicture(XiaoXiaoLePaths::MediumPicture + std::to_string(n)));
    // Fruits count from 0, so six kinds give "Fruit0" to "Fruit5".
    for (int kind = 0; kind < Art::FruitKinds; ++kind)
        pictures.push_back(engine::Resources::PreloadPicture(Art::FruitPrefix + std::to_string(kind)));
    scenes.Register({XiaoXiaoLePaths::Scene, BuildXiaoXiaoLeScene, {}, std::move(pictures)});
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
