/*
 * Builds the objects the music game creates while it runs: a song row, a food, a click burst, and
 * the pause and result panels. Registration stores one builder under each path. A builder fills
 * the root it is given, adds the component that drives it, points that component at the children
 * just made and connects clicks through engine::Ref handles. The two panels share CoveringPanel
 * for their veil and body and add their own texts and buttons.
 */
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupKeyboard.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/musicgame/BoomClickEfficeManager.h"
#include "game/musicgame/FoodManager.h"
#include "game/musicgame/ListItemController.h"
#include "game/musicgame/MusicGameArt.h"
#include "game/musicgame/MusicGameContent.h"
#include "game/musicgame/MusicGamePaths.h"
#include "game/musicgame/OverPanelController.h"
#include "game/musicgame/PausePanelManager.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MusicGame {

namespace {

using engine::Vector2;
using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr int kPanelSortingOrder = 1000;  // above the game, below the app's popups
// Narrower than the 1040 units of the scene's list view, which leaves 40 free on either side of a
// centred row. A change of height also changes how many rows fit before the list scrolls.
constexpr Vector2 kItemSize{960, 120};
constexpr Vector2 kButtonSize{400, 112};
// The text widths inside the panels derive from this: 960 - 160 gives 800 units, 80 clear on each
// side.
constexpr Vector2 kPanelSize{960, 720};
constexpr Vector2 kFoodTemplatePosition{0, -100};
constexpr ButtonLook kPrimary{
    .picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = Art::OnLilac};
constexpr ButtonLook kSecondary{
    .picture = Art::ButtonSecondary, .fallback = Art::Cream, .labelColor = Art::Ink};

// Gives a template root a RectTransform. The row, food and burst builders call engine::RectOf on
// their root first, so a plain Transform would not do.
std::unique_ptr<engine::Transform> UiRoot() { return std::make_unique<engine::RectTransform>(); }

// y is measured from the panel's top edge, so a value further below zero puts the heading lower.
engine::Text& Heading(engine::GameObject& parent, std::string text, float y) {
    engine::Text& title = Label(
        Placed(parent, "Title", {.anchor = {0.5f, 1}, .position = {0, y}, .size = {kPanelSize.x - 160, 96}}),
        std::move(text), 56, Art::Ink, engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);
    return title;
}

void BuildItem(engine::GameObject& root, engine::Resources& resources) {
    engine::RectOf(root).SetSizeDelta(kItemSize);
    Fill(root, resources, MusicGameArt::SongRow, MusicGameArt::Row);
    // Each row has its own source; with play on awake off, filling the list starts no sound.
    root.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    auto& button = root.AddComponent<OBJScripts::SupperButton>();
    OBJScripts::HoverHighlight::Give(button);
    auto& item = root.AddComponent<ListItemController>();

    engine::GameObject& circle =
        Placed(root, "Circle", {.anchor = {0, 0.5f}, .position = {44, 0}, .size = {56, 56}});
    // The mark takes no raycasts, leaving taps on it to the row's own picture and button.
    Fill(circle, resources, "Texture2D/UI/ProgressKnob", MusicGameArt::Mark).SetRaycastTarget(false);
    // Rows start without the mark. The controller gets the whole object below, so it can switch it
    // on and off.
    circle.SetActive(false);
    // Blank until MusicListManager::Start writes the song's "name" into it; a song without that
    // element keeps an empty title.
    engine::Text& title = Label(
        Placed(root, "Title", {.anchor = {0, 0.5f}, .position = {130, 0}, .size = {kItemSize.x - 170, 100}}),
        "", 44, Art::Ink, engine::TextAnchor::MiddleLeft);
    title.SetFontStyle(engine::FontStyle::Bold);

    item.Circle = circle;
    // MusicListManager::Start tests this reference before writing the title, so a row without it
    // would stay blank with no error.
    item.Title = title;
    button.onClick.AddListener(engine::Bind(engine::Ref(&item), &ListItemController::Button_Click_Select));
}

void BuildFood(engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectOf(root);
    rect.SetSizeDelta(MusicGameArt::FoodSize);
    rect.SetAnchoredPosition(kFoodTemplatePosition);
    // Only a colour is set here, no picture. The component gets the image below and can change it
    // for each food.
    engine::Image& image = Fill(root, MusicGameArt::FoodStart);
    // Keeps a picture of other proportions from being stretched to fill FoodSize.
    image.SetPreserveAspect(true);
    auto& button = root.AddComponent<engine::Button>();
    auto& food = root.AddComponent<FoodManager>();
    food.FoodImgObj = image;
    button.onClick.AddListener(engine::Bind(engine::Ref(&food), &FoodManager::Button_Click_Xiao));
}

void BuildBurst(engine::GameObject& root) {
    engine::RectOf(root).SetSizeDelta(MusicGameArt::BurstSize);
    engine::Image& image = Fill(root, {1, 1, 1, 1});
    // A burst can lie over other foods; if it took raycasts it would swallow the taps meant for
    // them.
    image.SetRaycastTarget(false);
    auto& player = root.AddComponent<engine::AudioSource>();
    // The burst component holds the source and decides when it sounds; creating the object alone
    // plays nothing.
    player.SetPlayOnAwake(false);
    auto& burst = root.AddComponent<BoomClickEfficeManager>();
    burst.circle = image;
    burst.audioSource = player;
}

/// A covering panel: the veil, the layer and the panel body.
engine::GameObject& CoveringPanel(engine::GameObject& root, engine::Resources& resources,
                                  Common::PopupLayer*& layer) {
    // The layer is handed out through the pointer because the caller still has to set its
    // onEscape, while the return value is the body to fill.
    layer = &root.AddComponent<Common::PopupLayer>();
    // The veil is a child beside the body, not its parent. Closing scales only the body to 0, so
    // the veil keeps its full size meanwhile.
    layer->SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));
    engine::GameObject& popup = Placed(root, "Popup", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(popup, resources, Art::Panel, Art::Cream);
    popup.AddComponent<Common::PopupAppear>().fromScale = 0.85f;
    return popup;
}

void BuildPausePanel(engine::GameObject& root, engine::Resources& resources) {
    auto& pause = root.AddComponent<PausePanelManager>();
    Common::PopupLayer* layer = nullptr;
    engine::GameObject& popup = CoveringPanel(root, resources, layer);
    Heading(popup, "暂停", -50);
    // Starts empty, because the score is known only when the panel opens; PausePanelManager::Awake
    // writes it.
    engine::Text& score =
        Label(Placed(popup, "NowGarce",
                     {.anchor = {0.5f, 1}, .position = {0, -150}, .size = {kPanelSize.x - 160, 72}}),
              "", 40, Art::Ink, engine::TextAnchor::MiddleCenter);

    const engine::Ref<PausePanelManager> owner(&pause);
    // The three buttons stand 130 units apart, at 316, 186 and 56 from the bottom edge. At a
    // height of 112 that leaves gaps of 18, so a taller button needs new positions for all three.
    engine::Button& resume = LabelledButton(popup, resources, "Button_Continue", "继续演奏", kPrimary,
                                            {.anchor = {0.5f, 0}, .position = {0, 316}, .size = kButtonSize});
    resume.gameObject().AddComponent<Common::PopupKeyboard>();
    resume.onClick.AddListener(engine::Bind(owner, &PausePanelManager::Button_Click_Continue));
    // Despite its name this button does not start the song again: its handler calls MusicOver,
    // which ends it.
    LabelledButton(popup, resources, "Button_Retry", "结束演奏", kSecondary,
                   {.anchor = {0.5f, 0}, .position = {0, 186}, .size = kButtonSize})
        .onClick.AddListener(engine::Bind(owner, &PausePanelManager::Button_Click_Retry));
    LabelledButton(popup, resources, "Button_Close", "退出游戏", kSecondary,
                   {.anchor = {0.5f, 0}, .position = {0, 56}, .size = kButtonSize})
        .onClick.AddListener(engine::Bind(owner, &PausePanelManager::Button_Click_Close));

    pause.Popup = &popup.transform();
    // Must be connected before PausePanelManager::Awake runs, since Awake skips the score when
    // this is unset.
    pause.NowGarce = score;
    // Escape takes the harmless choice and continues the song, so it cannot end the game by
    // accident.
    layer->onEscape = engine::Bind(owner, &PausePanelManager::Button_Click_Continue);
}

void BuildOverPanel(engine::GameObject& root, engine::Resources& resources) {
    auto& over = root.AddComponent<OverPanelController>();
    Common::PopupLayer* layer = nullptr;
    engine::GameObject& popup = CoveringPanel(root, resources, layer);
    Heading(popup, "演奏结束", -50);
    Label(Placed(popup, "Caption",
                 {.anchor = {0.5f, 1}, .position = {0, -170}, .size = {kPanelSize.x - 160, 64}}),
          "本次得分", 38, Art::Ink, engine::TextAnchor::MiddleCenter);
    engine::Text& score =
        Label(Placed(popup, "ScoreText",
                     {.anchor = {0.5f, 1}, .position = {0, -250}, .size = {kPanelSize.x - 160, 130}}),
              "", 88, Art::Ink, engine::TextAnchor::MiddleCenter);
    score.SetFontStyle(engine::FontStyle::Bold);

    const engine::Ref<OverPanelController> owner(&over);
    engine::Button& back = LabelledButton(popup, resources, "Button_Close", "返回歌单", kPrimary,
                                          {.anchor = {0.5f, 0}, .position = {0, 70}, .size = kButtonSize});
    // Goes on the panel's only button, as it goes on the first button of the pause panel.
    back.gameObject().AddComponent<Common::PopupKeyboard>();
    back.onClick.AddListener(engine::Bind(owner, &OverPanelController::Button_Click_Close));

    // Needed before OverPanelController::Awake runs, which writes the score once and leaves the
    // label empty when this is unset.
    over.ScoreText = score;
    over.Popup = &popup.transform();
    // Escape and the button share one handler, whose closing flag lets only the first of them act.
    layer->onEscape = engine::Bind(owner, &OverPanelController::Button_Click_Close);
}

}  // namespace

void RegisterMusicGameTemplates(engine::Resources& resources) {
    // The row builder runs long after this function has returned, so it captures a pointer to the
    // resources object that also stores it.
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        MusicGamePaths::Item, [source](engine::GameObject& root) { BuildItem(root, *source); }, UiRoot);
    // The food and burst builders use plain colours and need no resources, so they are registered
    // directly.
    resources.RegisterTemplate(MusicGamePaths::Food, BuildFood, UiRoot);
    resources.RegisterTemplate(MusicGamePaths::BoomClickEffice, BuildBurst, UiRoot);
    // Both panels go through the window registration because they need a sorting order of their
    // own to cover the game.
    RegisterWindowTemplate(resources, MusicGamePaths::PauseCanvas, kPanelSortingOrder, BuildPausePanel);
    RegisterWindowTemplate(resources, MusicGamePaths::OverCanvas, kPanelSortingOrder, BuildOverPanel);
}

}  // namespace ScenesScripts::MusicGame
