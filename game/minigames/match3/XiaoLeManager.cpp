/*
 * Runs a match-3 session from the choice of mode to the result. Both modes go through
 * SlideOutAndPlay, which moves the mode panel away and makes the play field when that tween ends;
 * the timed mode also schedules Call_Limit, which destroys the field, slides the panel back and
 * reports the score. m_starting covers the slide and IsGaming the game itself, so together they
 * block a second start. IsGaming and the score are static and outlive the controller, which is why
 * Awake clears them.
 */
#include "game/minigames/match3/XiaoLeManager.h"

#include <exception>
#include <string>

#include "engine/core/Bind.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/AppLogger.h"
#include "game/frame/GameAPI.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/popup/PopupManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/minigames/match3/FruitSpawner.h"
#include "game/minigames/match3/GamePanel.h"
#include "game/minigames/match3/XiaoXiaoLePaths.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr engine::Vector2 kPanelAway{0, -1000};
constexpr const char* kPlayName = "Play";

}  // namespace

void XiaoLeManager::Awake() {
    engine::Resources& resources = engine::Engine::Current().resources();
    for (int n = 1; n <= 5; ++n) {
        try {
            // A picture that fails to load is logged and skipped, so the list may hold fewer than
            // five entries or none; ChangeVelkie goes by its real size.
            Velkie_Medium.push_back(
                resources.Load<engine::PictureData>(XiaoXiaoLePaths::MediumPicture + std::to_string(n)));
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("Match-3: no character picture: ") + error.what());
        }
    }
    // A game left by the close button ends with its scene: no board outlives it, so none is
    // running on the next visit, and its score would otherwise count into the next game.
    if (IsGaming) {
        IsGaming = false;
        GamePanel::m_totalScore = 0;
    }
}

void XiaoLeManager::StartGame_Infinity() {
    engine::Debug::Log("无尽模式");
    SlideOutAndPlay();
}

void XiaoLeManager::StartGame_Limit() {
    engine::Debug::Log("限时模式");
    // SlideOutAndPlay makes the same check, but without this one a refused press would still
    // schedule another Call_Limit and cut the running game short.
    if (m_starting || IsGaming) return;
    StartGame_Infinity();
    engine::Engine::Current().tweens().DelayedCall(
        kLimitSeconds, engine::Bind(engine::Ref(this), &XiaoLeManager::Call_Limit), this);
}

void XiaoLeManager::SlideOutAndPlay() {
    // A second press while the panel slides, or during a game, would lay a second board over the first.
    if (m_starting || IsGaming || !GameStarttingBoard) return;
    // Holds off further presses until the completion callback sets IsGaming, which takes over as
    // the guard.
    m_starting = true;
    const engine::Ref<XiaoLeManager> self(this);
    engine::Engine::Current()
        .tweens()
        .DoAnchorPos(*GameStarttingBoard, kPanelAway, kSlideSeconds)
        .OnComplete([self] {
            // The tween can finish after the controller is gone, so the callback holds a Ref and
            // tests it instead of using a bare this.
            if (!self) return;
            XiaoLeManager& manager = *self;
            manager.m_starting = false;
            // Out of sight on any window shape, also where the canvas reaches past 1000 units.
            if (manager.GameStarttingBoard) manager.GameStarttingBoard->gameObject().SetActive(false);
            if (manager.GameBoard) manager.GameBoard->SetActive(true);
            engine::GameObject& play =
                engine::Engine::Current().resources().Instantiate(XiaoXiaoLePaths::Play);
            // Call_Limit finds the field again by this name.
            play.SetName(kPlayName);
            if (manager.boardSeed) {
                if (auto* board = play.GetComponentInChildren<FruitSpawner>(true))
                    board->UseSeed(*manager.boardSeed);
            }
            // The start time and the zero score are set before IsGaming announces the game.
            GamePanel::IntiTime = GamePanel::Now();
            GamePanel::m_totalScore = 0;
            IsGaming = true;
        });
}

void XiaoLeManager::Call_Limit() {
    try {
        // A field that no longer exists is no error; the panel still returns and the score is
        // still shown.
        if (engine::GameObject* play = engine::GameObject::Find(kPlayName)) engine::Destroy(*play);
        if (!GameStarttingBoard) throw engine::EngineError("the mode panel is gone");
        GameStarttingBoard->gameObject().SetActive(true);
        const engine::Ref<XiaoLeManager> self(this);
        engine::Engine::Current()
            .tweens()
            .DoAnchorPos(*GameStarttingBoard, {0, 0}, kSlideSeconds)
            .OnComplete([self] {
                if (!self) return;
                // The score board stays visible until the mode panel is back in place.
                if (self->GameBoard) self->GameBoard->SetActive(false);
                Common::PopupManager::PopMessage("游戏结束",
                                                 "您的得分为：" + std::to_string(GamePanel::m_totalScore));
                // Cleared only after the message above has read it. IsGaming drops last, so the
                // mode buttons stay refused while the panel slides in.
                GamePanel::m_totalScore = 0;
                IsGaming = false;
            });
    } catch (const std::exception& error) {
        Common::PopupManager::PopMessage("错误", std::string("错误信息：") + error.what());
        try {
            Common::AppLogger::Log(error.what(), "error");
        } catch (const std::exception& logError) {
            engine::Debug::LogError(logError.what());
        }
    }
}

void XiaoLeManager::ChangeVelkie() {
    if (!IsGaming || Velkie_Medium.empty()) return;
    engine::Image* image = Velkie_Img.TryGet();
    if (!image) return;
    const int pick = Common::GameAPI::GetRandomInAB(0, static_cast<int>(Velkie_Medium.size()));
    // A negative pick would become a huge index in the cast, so it leaves the picture as it is.
    if (pick >= 0) image->SetSprite(Velkie_Medium[static_cast<std::size_t>(pick)]);
}

void XiaoLeManager::Button_Click_Close() { GameManager::LoadingSceneManager{Lobby::LobbyPaths::LobbyScene}; }

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
