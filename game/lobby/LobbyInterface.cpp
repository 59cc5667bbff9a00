#include "game/lobby/LobbyInterface.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frame/AppAudio.h"
#include "game/frame/SimpleOnceComponent.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LobbyCamerManager.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/LobbyPlotPanel.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

namespace {

using namespace TemplateKit;
using LobbyLook::PictureButton;

constexpr engine::Vector2 kRoundButton{140, 140};
// A caption sits on a plate over the lower rim of its button, so it reads as part of the button
// whatever part of the room the camera shows behind it (a plant, the pet's bowl).
constexpr engine::Vector2 kCaptionPlate{112, 46};
constexpr float kCaptionOverlap = 16;
constexpr float kButtonPitch = kRoundButton.y + kCaptionPlate.y - kCaptionOverlap + 8;
constexpr float kColumnRight = 36;  // the button column's gap to the right edge
constexpr float kColumnTop = 160;   // below the settings button
constexpr engine::Vector2 kSmallButton{112, 112};

engine::Ref<engine::AudioSource> ClickPlayer(engine::GameObject& canvas) {
    engine::GameObject& object = engine::CreateUiObject(canvas, "ClickAudio");
    auto& player = object.AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);
    GameManager::AppAudio::Route(player, GameManager::AppAudio::Channel::Effect);
    return engine::Ref<engine::AudioSource>(player);
}

/// Calls the camera manager of "Main Camera", found at the press (the scene builds it).
template <class Move>
void OnCameraPress(engine::Button& button, Move move) {
    button.onClick.AddListener([move] {
        engine::GameObject* camera = engine::GameObject::Find("Main Camera");
        if (auto* manager = camera ? camera->GetComponent<LobbyCamerManager>() : nullptr) move(*manager);
    });
}

engine::Text& TopBarText(engine::GameObject& bar, std::string name, float x, float width, int size) {
    engine::GameObject& object =
        Placed(bar, std::move(name), {.anchor = {0, 0.5f}, .position = {x, 3}, .size = {width, 72}});
    engine::Text& text = Label(object, "", size, LobbyArt::Ink, engine::TextAnchor::MiddleLeft);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextSizes(20, size);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

engine::Slider& LoveSlider(engine::GameObject& bar, float x) {
    constexpr engine::Vector2 kSize{220, 26};
    engine::ControlStyle style;
    style.handle = {LobbyArt::Lilac.r, LobbyArt::Lilac.g, LobbyArt::Lilac.b, 0.45f};  // the track
    style.fill = LobbyArt::Rose;
    style.background = {0, 0, 0, 0};  // the knob, which it has not
    engine::Slider& slider = engine::DefaultControls::CreateSlider(bar, "Slider_Love", kSize, style);
    // The fill covers the track from its start to the value exactly: at 0 there is only the empty
    // track, not a nub of fill where a knob would sit.
    engine::GameObject& root = slider.gameObject();
    if (engine::GameObject* area = root.FindDescendant("Fill Area")) {
        engine::RectOf(*area).SetOffsetMin({0, kSize.y * 0.25f});
        engine::RectOf(*area).SetOffsetMax({0, -kSize.y * 0.25f});
    }
    if (engine::GameObject* fill = root.FindDescendant("Fill Area/Fill")) {
        engine::RectOf(*fill).SetOffsetMin({0, 0});
        engine::RectOf(*fill).SetOffsetMax({0, 0});
    }
    engine::RectTransform& rect = engine::RectOf(slider.gameObject());
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({x, 3});
    // It shows the affection; the player cannot drag it.
    slider.SetInteractable(false);
    slider.SetTransition(engine::Selectable::Transition::None);
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    if (engine::GameObject* handle = slider.gameObject().FindDescendant("Handle Slide Area"))
        handle->SetActive(false);
    return slider;
}

/// Makes a picture or a label of the top bar a button that opens the naming panel again; it grows
/// by `hoverScale` under the pointer.
void RenameOnPress(engine::Graphic& graphic, LobbyManager& manager,
                   const engine::Ref<engine::AudioSource>& click, float hoverScale) {
    graphic.SetRaycastTarget(true);
    auto& button = graphic.gameObject().AddComponent<OBJScripts::SupperButton>();
    button.AudioPlayer = click;
    OBJScripts::HoverHighlight::Give(button).hoverScale = hoverScale;
    button.onClick.AddListener(engine::Bind(engine::Ref(&manager), &LobbyManager::Button_Click_Rename));
}

void BuildTopBar(engine::GameObject& canvas, engine::Resources& resources, LobbyManager& manager,
                 const engine::Ref<engine::AudioSource>& click) {
    engine::GameObject& bar =
        Placed(canvas, "TopBar", {.anchor = {0, 1}, .position = {28, -24}, .size = {1000, 120}});
    Fill(bar, resources, LobbyArt::TopBar, {1, 1, 1, 0.85f}).SetRaycastTarget(false);
    // Her picture of the player and the nickname: pressed, they offer another nickname.
    RenameOnPress(Fill(Placed(bar, "Avatar", {.anchor = {0, 0.5f}, .position = {10, 3}, .size = {104, 104}}),
                       resources, LobbyArt::Avatar, LobbyArt::Lilac),
                  manager, click, OBJScripts::HoverHighlight::kHoverScale);
    manager.Text_UserName = TopBarText(bar, "Text_UserName", 132, 300, 40);
    // A name as wide as its box grows from its left end only as far as the coin allows.
    RenameOnPress(*manager.Text_UserName, manager, click, 1.04f);

    Fill(Placed(bar, "Coin", {.anchor = {0, 0.5f}, .position = {446, 3}, .size = {64, 64}}), resources,
         LobbyArt::Coin, LobbyArt::Gold)
        .SetRaycastTarget(false);
    manager.Text_Money = TopBarText(bar, "Text_Money", 520, 150, 36);

    Fill(Placed(bar, "Heart", {.anchor = {0, 0.5f}, .position = {680, 3}, .size = {64, 64}}), resources,
         LobbyArt::Heart, LobbyArt::Rose)
        .SetRaycastTarget(false);
    manager.Slider_Love = LoveSlider(bar, 752);
    manager.Text_LoveProgress = TopBarText(bar, "Text_LoveProgress", 752, 220, 26);
    engine::RectOf(manager.Text_LoveProgress->gameObject()).SetAnchoredPosition({752, 34});
    engine::RectOf(manager.Text_LoveProgress->gameObject()).SetSizeDelta({220, 40});
}

void BuildPlotPanel(engine::GameObject& canvas, engine::Resources& resources, LobbyPlotPanel& opener,
                    const engine::Ref<engine::AudioSource>& click) {
    engine::GameObject& panel = Stretched(canvas, "PlotPanel");
    // The dim backdrop takes the presses that miss the frame, so the room stays still behind it.
    auto& layer = panel.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(panel, Common::PopupArt::Dim));
    layer.onEscape = engine::Bind(engine::Ref(&opener), &LobbyPlotPanel::Close);
    engine::GameObject& frame =
        LobbyLook::TitledPanel(panel, resources, LobbyArt::PlotPanel, {0, -10}, {1760, 660}, "剧情");
    // As wide as the window allows, short of the button column: the close cross must not sit
    // over the button that opened the panel, or quick clicks open and shut it by turns.
    constexpr float kLeftMargin = 40;
    constexpr float kCloseOverhang = 28;
    constexpr float kRightMargin = kColumnRight + kRoundButton.x + 24 + kCloseOverhang;
    engine::RectTransform& frameRect = engine::RectOf(frame);
    frameRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    frameRect.SetSizeDelta({-(kLeftMargin + kRightMargin), 660});
    frameRect.SetAnchoredPosition({(kLeftMargin - kRightMargin) / 2, -10});
    engine::GameObject& content = Stretched(frame, "Content", {40, 40, 124, 36});
    engine::Button& close = PictureButton(
        frame, resources, "Button_Close", Common::PopupArt::CloseIcon, LobbyArt::Rose, "",
        {.anchor = {1, 1}, .position = {kCloseOverhang, kCloseOverhang}, .size = {96, 96}}, click);
    close.onClick.AddListener(engine::Bind(engine::Ref(&opener), &LobbyPlotPanel::Close));
    opener.Panel = panel;
    opener.Content = content;
    panel.SetActive(false);
}

/// Puts the button's caption on a cream plate over the lower rim of the button.
void PlateCaption(engine::Button& button) {
    engine::GameObject* caption = button.gameObject().FindDescendant("Caption");
    if (!caption) return;
    engine::GameObject& plate = Placed(
        button.gameObject(), "CaptionPlate",
        {.anchor = {0.5f, 0}, .position = {0, kCaptionOverlap - kCaptionPlate.y}, .size = kCaptionPlate});
    Fill(plate, {LobbyArt::Cream.r, LobbyArt::Cream.g, LobbyArt::Cream.b, 0.94f}).SetRaycastTarget(false);
    plate.SetSiblingIndex(caption->GetSiblingIndex());  // under the caption
    caption->SetParent(&plate);
    engine::RectTransform& rect = engine::RectOf(*caption);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

void BuildButtons(engine::GameObject& canvas, engine::Resources& resources, LobbyManager& manager,
                  LobbyPlotPanel& plots, const engine::Ref<engine::AudioSource>& click) {
    // A column down the right edge from under the settings button, above the floor where the
    // pet corner's bed and bowl are.
    engine::GameObject& column = Placed(canvas, "Buttons",
                                        {.anchor = {1, 1},
                                         .position = {-kColumnRight, -kColumnTop},
                                         .size = {kRoundButton.x, 4 * kButtonPitch}});
    const engine::Ref<LobbyManager> lobby(manager);
    struct Entry {
        const char* name;
        std::string_view picture;
        const char* caption;
    };
    const Entry entries[] = {{"Button_Story", LobbyArt::ButtonStory, "剧情"},
                             {"Button_Games", LobbyArt::ButtonGames, "游戏"},
                             {"Button_Chat", LobbyArt::ButtonChat, "聊天"},
                             {"Button_Pet", LobbyArt::ButtonPet, "宠物"}};
    engine::Button* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = &PictureButton(
            column, resources, entries[i].name, entries[i].picture, LobbyArt::Lilac, entries[i].caption,
            {.anchor = {0.5f, 1}, .position = {0, -kButtonPitch * i}, .size = kRoundButton}, click);
        PlateCaption(*buttons[i]);
    }
    buttons[0]->onClick.AddListener(engine::Bind(engine::Ref(&plots), &LobbyPlotPanel::Open));
    auto& opener = buttons[1]->gameObject().AddComponent<Common::SimpleOnceComponent>();
    buttons[1]->onClick.AddListener([opener = engine::Ref(&opener)] {
        if (opener) opener->InstantiateObj(LobbyPaths::GameCanvas);
    });
    buttons[2]->onClick.AddListener(engine::Bind(lobby, &LobbyManager::Button_Click_AIChat));
    // The pet screen is not offered yet: the camera goes to the pet corner and the notice says so.
    buttons[3]->onClick.AddListener(engine::Bind(lobby, &LobbyManager::Button_Click_Pet));

    engine::Button& settings =
        PictureButton(canvas, resources, "Button_Settings", LobbyArt::ButtonSettings, LobbyArt::Lilac, "",
                      {.anchor = {1, 1}, .position = {-32, -28}, .size = kSmallButton}, click);
    settings.onClick.AddListener(engine::Bind(lobby, &LobbyManager::Button_Click_Setting));

    OnCameraPress(PictureButton(canvas, resources, "Button_Back", LobbyArt::ArrowLeft, LobbyArt::Lilac, "",
                                {.anchor = {0, 0}, .position = {28, 28}, .size = kSmallButton}, click),
                  [](LobbyCamerManager& camera) { camera.BackScene(); });
    OnCameraPress(PictureButton(canvas, resources, "Button_Next", LobbyArt::ArrowRight, LobbyArt::Lilac, "",
                                {.anchor = {1, 0}, .position = {-28, 28}, .size = kSmallButton}, click),
                  [](LobbyCamerManager& camera) { camera.NextScene(); });
}

}  // namespace

void BuildLobbyInterface(engine::GameObject& canvas, engine::Resources& resources) {
    auto& manager = canvas.AddComponent<LobbyManager>();
    auto& plots = canvas.AddComponent<LobbyPlotPanel>();
    const engine::Ref<engine::AudioSource> click = ClickPlayer(canvas);
    BuildTopBar(canvas, resources, manager, click);
    BuildButtons(canvas, resources, manager, plots, click);
    BuildPlotPanel(canvas, resources, plots, click);
}

}  // namespace ScenesScripts::Lobby
