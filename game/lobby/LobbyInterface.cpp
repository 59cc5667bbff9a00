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
#include "game/frame/SimpleOnceComponent.h"
#include "game/frame/popup/PopupArt.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LobbyCamerManager.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/LobbyPlotPanel.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

namespace {

using namespace TemplateKit;
using LobbyLook::PictureButton;

constexpr engine::Vector2 kRoundButton{140, 140};
constexpr float kButtonPitch = 188;  // a button and its caption
constexpr engine::Vector2 kSmallButton{112, 112};

engine::Ref<engine::AudioSource> ClickPlayer(engine::GameObject& canvas) {
    engine::GameObject& object = engine::CreateUiObject(canvas, "ClickAudio");
    auto& player = object.AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);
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
    engine::ControlStyle style;
    style.background = {LobbyArt::Lilac.r, LobbyArt::Lilac.g, LobbyArt::Lilac.b, 0.35f};
    style.fill = LobbyArt::Rose;
    style.handle = {0, 0, 0, 0};
    engine::Slider& slider = engine::DefaultControls::CreateSlider(bar, "Slider_Love", {220, 26}, style);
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

void BuildTopBar(engine::GameObject& canvas, engine::Resources& resources, LobbyManager& manager) {
    engine::GameObject& bar =
        Placed(canvas, "TopBar", {.anchor = {0, 1}, .position = {28, -24}, .size = {1000, 120}});
    Fill(bar, resources, LobbyArt::TopBar, {1, 1, 1, 0.85f}).SetRaycastTarget(false);
    Fill(Placed(bar, "Avatar", {.anchor = {0, 0.5f}, .position = {10, 3}, .size = {104, 104}}), resources,
         LobbyArt::Avatar, LobbyArt::Lilac)
        .SetRaycastTarget(false);
    manager.Text_UserName = TopBarText(bar, "Text_UserName", 132, 300, 40);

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
    Fill(panel, Common::PopupArt::Dim);
    engine::GameObject& frame =
        LobbyLook::TitledPanel(panel, resources, LobbyArt::PlotPanel, {0, -10}, {1760, 660}, "剧情");
    engine::GameObject& content =
        Stretched(frame, "Content", {40, 40, 124, 36});  // 1680 × 500: the list's own width
    engine::Button& close =
        PictureButton(frame, resources, "Button_Close", Common::PopupArt::CloseIcon, LobbyArt::Rose, "",
                      {.anchor = {1, 1}, .position = {28, 28}, .size = {96, 96}}, click);
    close.onClick.AddListener(engine::Bind(engine::Ref(&opener), &LobbyPlotPanel::Close));
    opener.Panel = panel;
    opener.Content = content;
    panel.SetActive(false);
}

void BuildButtons(engine::GameObject& canvas, engine::Resources& resources, LobbyManager& manager,
                  LobbyPlotPanel& plots, const engine::Ref<engine::AudioSource>& click) {
    // A column along the right edge, clear of the floor where she and the pet corner are.
    engine::GameObject& column =
        Placed(canvas, "Buttons",
               {.anchor = {1, 0.5f}, .position = {-36, -10}, .size = {kRoundButton.x, 4 * kButtonPitch}});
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
    }
    buttons[0]->onClick.AddListener(engine::Bind(engine::Ref(&plots), &LobbyPlotPanel::Open));
    auto& opener = buttons[1]->gameObject().AddComponent<Common::SimpleOnceComponent>();
    buttons[1]->onClick.AddListener([opener = engine::Ref(&opener)] {
        if (opener) opener->InstantiateObj(LobbyPaths::GameCanvas);
    });
    buttons[2]->onClick.AddListener(engine::Bind(lobby, &LobbyManager::Button_Click_AIChat));
    // The pet screen is not offered yet: the camera goes to the pet corner and the notice says so.
    buttons[3]->onClick.AddListener([lobby] {
        if (!lobby) return;
        lobby->Button_Click_Pet();
        lobby->Button_Click_None();
    });

    engine::Button& settings =
        PictureButton(canvas, resources, "Button_Settings", LobbyArt::ButtonSettings, LobbyArt::Lilac, "",
                      {.anchor = {1, 1}, .position = {-32, -28}, .size = kSmallButton}, click);
    settings.onClick.AddListener(engine::Bind(lobby, &LobbyManager::Button_Click_None));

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
    BuildTopBar(canvas, resources, manager);
    BuildButtons(canvas, resources, manager, plots, click);
    BuildPlotPanel(canvas, resources, plots, click);
}

}  // namespace ScenesScripts::Lobby
