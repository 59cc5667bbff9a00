/*
 * Builds the song game's scene in code and registers it with the pictures to preload. The builder
 * lays out one canvas from back to front: background, food layer, score board, pause button, then
 * a mask that carries the song selection card. It finishes by giving the game manager and the song
 * list component references to those objects and by connecting the buttons to their handlers
 * through engine::Ref handles. Rows are not made here: the song list component adds them when it
 * starts.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/musicgame/MusicGameArt.h"
#include "game/musicgame/MusicGameContent.h"
#include "game/musicgame/MusicGameManager.h"
#include "game/musicgame/MusicGamePaths.h"
#include "game/musicgame/MusicListManager.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MusicGame {

namespace {

using engine::Vector2;
using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr Vector2 kListCard{1200, 880};
constexpr Vector2 kListView{1040, 460};
// Decides with the row height how many songs fit. Three rows of 120 need 3 * 120 + 2 * 20 + 20 of
// padding = 420 of the 460 units in view; a fourth makes 560, so the column scrolls.
constexpr float kItemGap = 20;
constexpr ButtonLook kPrimary{
    .picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = Art::OnLilac};
constexpr ButtonLook kSecondary{
    .picture = Art::ButtonSecondary, .fallback = Art::Cream, .labelColor = Art::Ink};

/// The songs in a column that scrolls once there are more than fit.
engine::GameObject& SongColumn(engine::GameObject& card) {
    engine::GameObject& list =
        Placed(card, "List", {.anchor = {0.5f, 0.5f}, .position = {0, 0}, .size = kListView});
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    engine::GameObject& viewport = Stretched(list, "Viewport");
    // Clips the rows to the viewport; without it a long column would be drawn over the card's hint
    // and start button.
    viewport.AddComponent<engine::RectMask2D>();
    Fill(viewport, {1, 1, 1, 0});  // takes drags that start between two songs

    engine::GameObject& content = engine::CreateUiObject(viewport, "Content");
    engine::RectTransform& rect = engine::RectOf(content);
    // Anchored and pivoted at the top edge, so the column grows downwards as rows are added and
    // the first song stays at the top.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // No extra width beyond the stretched anchors; the height is left to the size fitter below.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({0, 0, 10, 10});
    column.SetSpacing(kItemGap);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With control and expansion off, rows keep the size their template gives them and the group
    // only positions them.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    // Makes the content as tall as rows, gaps and padding together, which is the height the scroll
    // range comes from. Five songs need 700 units, 240 more than the view.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(&engine::RectOf(viewport));
    scroll.SetContent(&rect);
    return content;
}

void BuildMusicGameScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();
    engine::GameObject& events = scene.CreateRoot("EventSystem");
    events.AddComponent<engine::EventSystem>();
    engine::GameObject& audio = scene.CreateRoot("AudioPlayer");
    auto& player = audio.AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);

    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "MainCanvas");
    // The background takes no raycasts, or a tap that misses the foods would land on it.
    Fill(Stretched(canvas, "Background"), resources, MusicGameArt::Background, Art::Cream)
        .SetRaycastTarget(false);
    // The foods' layer: no graphic of its own, so taps between foods reach nothing.
    engine::GameObject& foods = Stretched(canvas, "Panel");

    engine::GameObject& board =
        Placed(canvas, "ScoreBoard", {.anchor = {0.5f, 1}, .position = {0, -24}, .size = {560, 96}});
    // The board lies in front of the food layer, so its fill must let taps through to a food
    // underneath.
    Fill(board, {Art::Cream.r, Art::Cream.g, Art::Cream.b, 0.92f}).SetRaycastTarget(false);
    engine::Text& score = Label(Stretched(board, "Text_Scoring"), "得分 : 0 分", 44, Art::Ink,
                                engine::TextAnchor::MiddleCenter);
    score.SetFontStyle(engine::FontStyle::Bold);
    engine::Button& pause = LabelledButton(canvas, resources, "Button_Back", "暂停", kSecondary,
                                           {.anchor = {0, 1}, .position = {40, -24}, .size = {240, 96}});
    // Hidden at first, since no song plays when the scene opens. The manager gets the object, not
    // the button, so the whole thing can be switched on and off.
    pause.gameObject().SetActive(false);

    // The song selection over the game while no song plays.
    engine::GameObject& mask = Stretched(canvas, "GamePanel-Mask");
    auto& layer = mask.AddComponent<Common::PopupLayer>();
    // The veil is the mask's own picture and covers everything added to the canvas before it, the
    // score board and pause button included.
    layer.SetBackdrop(Fill(mask, Art::Dim));
    // Shares its name with the food layer; only the parent tells the two apart, so a lookup by
    // bare name would be ambiguous.
    engine::GameObject& card = Placed(mask, "Panel", {.anchor = {0.5f, 0.5f}, .size = kListCard});
    Fill(card, resources, Art::Panel, Art::Cream);
    engine::Text& title = Label(
        Placed(card, "Title", {.anchor = {0.5f, 1}, .position = {0, -48}, .size = {kListCard.x - 240, 96}}),
        "音乐游戏", 60, Art::Ink, engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);
    Label(Placed(card, "Hint", {.anchor = {0.5f, 1}, .position = {0, -140}, .size = {kListCard.x - 200, 64}}),
          "选一首歌，美食跟着节拍出现，趁它变亮之前点它！", 32, Art::Ink, engine::TextAnchor::MiddleCenter);
    engine::GameObject& content = SongColumn(card);
    auto& list = content.AddComponent<MusicListManager>();
    // Must be set by the time MusicListManager::Start runs, which reads it once as the parent for
    // its rows.
    list.ContentPanel = &content.transform();
    engine::Button& start = LabelledButton(card, resources, "Button_Start", "开始演奏", kPrimary,
                                           {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {400, 112}});
    // Positive offsets from the top right corner push the button out over the card's edges.
    engine::GameObject& closeObject =
        Placed(card, "Button_Close", {.anchor = {1, 1}, .position = {28, 28}, .size = {96, 96}});
    Fill(closeObject, resources, Art::CloseIcon, Art::LilacDeep);
    auto& close = closeObject.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(close);

    // The pause and result panels are built later from templates and reach this component through
    // MusicGameManager::OnEventSystem(), not through a reference set here.
    auto& manager = events.AddComponent<MusicGameManager>();
    manager.Panel = &foods.transform();
    manager.AudioPlayer = player;
    manager.GamePanel_Mask = mask;
    manager.Button_Back = pause.gameObject();
    manager.Text_Scoring = score;
    const engine::Ref<MusicGameManager> game(&manager);
    // A lambda where the other buttons use Bind, because this handler takes an argument. The
    // handle is tested first, so a click after the manager is gone does nothing.
    start.onClick.AddListener([game] {
        if (game) game->Button_Click_StartGame("");
    });
    pause.onClick.AddListener(engine::Bind(game, &MusicGameManager::Button_Click_Pause));
    const engine::Ref<MusicListManager> songs(&list);
    close.onClick.AddListener(engine::Bind(songs, &MusicListManager::Button_Click_Close));
    // Escape on the selection does the same as the close button: it leaves for the lobby.
    layer.onEscape = engine::Bind(songs, &MusicListManager::Button_Click_Close);
}

}  // namespace

void RegisterMusicGameScene(engine::SceneManager& scenes) {
    std::vector<engine::ResourceRequest> pictures;
    pictures.push_back(engine::Resources::PreloadPicture(std::string(MusicGameArt::Background)));
    // Pictures are numbered from 1, so the count is itself the last number: a count of 3 requests
    // 1, 2 and 3.
    for (int number = 1; number <= MusicGameArt::FoodPictureCount; ++number)
        pictures.push_back(engine::Resources::PreloadPicture(MusicGameArt::FoodPicture(number)));
    scenes.Register({MusicGamePaths::Scene, BuildMusicGameScene, {}, std::move(pictures)});
}

}  // namespace ScenesScripts::MusicGame
