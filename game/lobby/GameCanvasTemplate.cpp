/*
 * Builds the mini-game menu as a window template: a dimmed backdrop, a titled panel, a row of game
 * tiles and a close cross. The clicks end in the GameCanvasManager on the root, which opens a
 * scene or removes the menu; Escape and the cross share its close method. The tiles and the cross
 * also share one click sound player, which is created before them because each button receives it.
 * RegisterGameCanvas hands the builder to the resources under the menu's path.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/AppAudio.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/lobby/GameCanvasManager.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LobbyContent.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyPaths.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr int kSortingOrder = 900;
constexpr engine::Vector2 kTile{240, 240};
constexpr float kTileGap = 48;
// Left of centre by this much, the close cross stays clear of the lobby's button column (quick
// clicks on a cross over a button would close the menu and press the button).
constexpr float kShiftLeft = -48;

// The scene name serves three times: as the end of the button's object name, as the end of the
// tile's picture name, and as the argument of the click.
struct Game {
    const char* scene;
    const char* title;
};
// The games in the menu's order; each button carries its scene's name. The tile "DuiGaoGao"
// opens the draw-line puzzle, which has that scene name.
constexpr Game kGames[] = {
    {"FocusClock", "专注时钟"}, {"XiaoXiaoLe", "消消乐"}, {"DuiGaoGao", "画线护狗"},
    {"MusicGame", "音乐游戏"},  {"Jump", "跳一跳"},
};

void BuildGameCanvas(engine::GameObject& root, engine::Resources& resources) {
    auto& manager = root.AddComponent<GameCanvasManager>();
    const engine::Ref<GameCanvasManager> menu(manager);
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));
    layer.onEscape = engine::Bind(menu, &GameCanvasManager::Button_Click_Close);

    // Five tiles, four gaps and a margin of 72 on both sides: 1200 + 192 + 144 = 1536. The row
    // below takes off the 144 again and is 1392 wide. The number of games is also written into the
    // loop, so kGames, this line and the loop must change together.
    const float width = 5 * kTile.x + 4 * kTileGap + 2 * 72;
    engine::GameObject& frame =
        LobbyLook::TitledPanel(root, resources, LobbyArt::GamePanel, {kShiftLeft, 0}, {width, 560}, "小游戏");
    frame.AddComponent<Common::PopupAppear>().fromScale = 0.9f;

    engine::GameObject& row =
        Placed(frame, "Games", {.anchor = {0.5f, 0}, .position = {0, 110}, .size = {width - 144, kTile.y}});
    engine::GameObject& click = engine::CreateUiObject(root, "ClickAudio");
    auto& player = click.AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);
    GameManager::AppAudio::Route(player, GameManager::AppAudio::Channel::Effect);
    const engine::Ref<engine::AudioSource> clickPlayer(player);
    for (int i = 0; i < 5; ++i) {
        const std::string scene = kGames[i].scene;
        // Tiles start every 240 + 48 = 288 units, at 0, 288, 576, 864 and 1152; the last one ends
        // at 1392, the row's full width.
        engine::Button& button = LobbyLook::PictureButton(
            row, resources, "Button_" + scene, std::string(LobbyArt::GameTilePrefix) + scene, LobbyArt::Lilac,
            kGames[i].title, {.anchor = {0, 0}, .position = {i * (kTile.x + kTileGap), 0}, .size = kTile},
            clickPlayer);
        // The scene name is captured by value because the local string ends with this pass of the
        // loop. The reference to the menu is tested at click time, since the listener may outlive
        // the component.
        button.onClick.AddListener([menu, scene] {
            if (menu) menu->Button_Click_OpenGame(scene);
        });
    }
    engine::Button& close =
        LobbyLook::PictureButton(frame, resources, "Button_Close", Art::CloseIcon, LobbyArt::Rose, "",
                                 {.anchor = {1, 1}, .position = {28, 28}, .size = {96, 96}}, clickPlayer);
    close.onClick.AddListener(engine::Bind(menu, &GameCanvasManager::Button_Click_Close));
}

}  // namespace

void RegisterGameCanvas(engine::Resources& resources) {
    RegisterWindowTemplate(resources, LobbyPaths::GameCanvas, kSortingOrder, BuildGameCanvas);
}

}  // namespace ScenesScripts::Lobby
