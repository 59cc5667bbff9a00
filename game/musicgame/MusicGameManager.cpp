#include "game/musicgame/MusicGameManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/frame/popup/PopupManager.h"
#include "game/musicgame/FoodManager.h"
#include "game/musicgame/ListItemController.h"
#include "game/musicgame/MusicGameErrors.h"
#include "game/musicgame/MusicGamePaths.h"

namespace ScenesScripts::MusicGame {

namespace {

constexpr double kLead = 1.3;          // a food shows this long before its beat
constexpr double kSpawnPoll = 0.005;   // how often the spawner looks again
constexpr double kIdlePoll = 0.1;      // how often the routines look while the game is held
constexpr float kSlideSeconds = 0.5f;  // the song list sliding away
constexpr float kClockStep = 1;        // seconds of one clock step
constexpr engine::Vector2 kListAway{0, -1000};

engine::RectTransform& ListPanelRect() {
    engine::GameObject* panel = engine::GameObject::Find(MusicGamePaths::ListPanel);
    if (!panel) throw engine::NotFoundError(std::string("The scene has no ") + MusicGamePaths::ListPanel);
    return engine::RectOf(*panel);
}

}  // namespace

MusicGameManager* MusicGameManager::OnEventSystem() {
    engine::GameObject* events = engine::GameObject::Find("EventSystem");
    return events ? events->GetComponent<MusicGameManager>() : nullptr;
}

void MusicGameManager::Awake() {
    try {
        if (engine::GameObject* mask = GamePanel_Mask.TryGet()) mask->SetActive(true);
        Food = engine::Engine::Current().resources().LoadTemplate(MusicGamePaths::Food);
        engine::Debug::Log("节拍数：" + std::to_string(Beats.size()));
    } catch (const std::exception& error) {
        ReportError(error);
        throw;
    }
}

void MusicGameManager::Update() {
    if (!IsPlaying) {
        if (engine::AudioSource* player = AudioPlayer.TryGet()) player->Pause();
        return;
    }
    if (engine::Text* label = Text_Scoring.TryGet())
        label->SetText("得分 : " + std::to_string(Score) + " 分");
    // Escape pauses the song, unless a popup over the game answers it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && Common::PopupLayer::Stack(gameObject()).empty())
        Button_Click_Pause();
}

void MusicGameManager::Button_Click_StartGame(const std::string&) {
    try {
        if (ListItemController::SelectID.empty()) {
            Common::PopupManager::PopMessage("提示", "请选择歌曲项目进行演奏。");
            return;
        }
        if (m_starting || IsPlaying) return;  // the list is already on its way out
        Score = 0;
        m_starting = true;
        engine::Engine::Current()
            .tweens()
            .DoAnchorPos(ListPanelRect(), kListAway, kSlideSeconds)
            .OnComplete(engine::Bind(engine::Ref(this), &MusicGameManager::BeginSong));
    } catch (const std::exception& error) {
        ReportError(error);
        throw;
    }
}

void MusicGameManager::BeginSong() {
    m_starting = false;
    const std::string id = ListItemController::SelectID;
    std::shared_ptr<const engine::AudioClip> song;
    std::deque<MusicBeat> beats;
    try {
        engine::Resources& resources = engine::Engine::Current().resources();
        song = engine::AudioClip::FromResource(MusicGamePaths::Song(id));
        beats = ParseBeatMap(resources.Load<engine::TextAsset>(MusicGamePaths::BeatMap(id))->text);
    } catch (const std::exception& error) {
        // Nothing has changed yet: the list comes back for another choice.
        if (engine::GameObject* mask = GamePanel_Mask.TryGet()) mask->SetActive(true);
        ListPanelRect().SetAnchoredPosition({0, 0});
        ReportError(error);
        throw;
    }
    IsPlaying = true;
    if (engine::GameObject* back = Button_Back.TryGet()) back->SetActive(true);
    Beats.clear();
    if (engine::GameObject* mask = GamePanel_Mask.TryGet()) mask->SetActive(false);
    Beats = std::move(beats);
    engine::AudioSource& player = AudioPlayer.Get();
    player.SetClip(std::move(song));
    player.Play();
    TotalSeconds = 0;
    m_spawner = StartCoroutine(CreatBreats());
    m_clock = StartCoroutine(TimeEvent());
}

double MusicGameManager::SongPosition() const {
    // Past the song's end (beats later than the song) the clock goes on by itself.
    const engine::AudioSource* player = AudioPlayer.TryGet();
    return player && player->isPlaying() ? player->playedTime() : TotalSeconds;
}

engine::Routine MusicGameManager::TimeEvent() {
    while (true) {
        if (!IsPlaying) {
            co_await engine::Wait(kIdlePoll);
            continue;
        }
        // Each step runs from where the song is heard, so the clock cannot drift from the music.
        m_clockStep.Kill();
        const double from = SongPosition();
        TotalSeconds = from;
        const engine::Ref<MusicGameManager> self(this);
        m_clockStep = engine::Engine::Current()
                          .tweens()
                          .To<double>(
                              *this, [from] { return from; },
                              [self](double seconds) {
                                  if (self) self->TotalSeconds = seconds;
                              },
                              from + kClockStep, kClockStep)
                          .SetEase(engine::Ease::Linear);
        co_await engine::Wait(kClockStep);
    }
}

void MusicGameManager::ResumeClock() {
    m_clockStep.Kill();
    StopCoroutine(m_clock);
    TotalSeconds = SongPosition();
    m_clock = StartCoroutine(TimeEvent());
    // The spawner looks only every 0.1 s while the game is held: it would show the next foods late.
    if (m_spawner.IsRunning()) {
        StopCoroutine(m_spawner);
        m_spawner = StartCoroutine(CreatBreats());
    }
}

void MusicGameManager::SpawnDueBeats() {
    engine::Transform* panel = Panel.TryGet();
    while (!Beats.empty() && TotalSeconds + kLead >= Beats.front().seconds) {
        const MusicBeat beat = Beats.front();
        Beats.pop_front();
        engine::Debug::Log(std::to_string(beat.seconds));
        engine::GameObject& food = engine::Engine::Current().resources().Instantiate(*Food, panel);
        FoodManager* manager = food.GetComponent<FoodManager>();
        if (!manager) throw engine::EngineError("The food template carries no FoodManager");
        manager->Create(beat.direction);
    }
}

engine::Routine MusicGameManager::CreatBreats() {
    while (!Beats.empty() || !IsPlaying) {
        if (!IsPlaying) {
            co_await engine::Wait(kIdlePoll);
            continue;
        }
        try {
            SpawnDueBeats();
        } catch (const std::exception& error) {
            ReportError(error);
            throw;
        }
        if (!Beats.empty()) co_await engine::Wait(kSpawnPoll);
    }
    // Every beat is out. The game ends when the song does; a pause only holds it, so the pause
    // panel stays open until the player continues or ends the game there.
    while (!IsPlaying || (AudioPlayer && AudioPlayer->isPlaying())) co_await engine::Wait(kSpawnPoll);
    MusicOver();
}

void MusicGameManager::MusicOver() {
    IsPlaying = false;
    if (engine::GameObject* back = Button_Back.TryGet()) back->SetActive(false);
    m_clockStep.Kill();
    StopAllCoroutines();
    engine::Engine::Current().resources().Instantiate(MusicGamePaths::OverCanvas);
}

void MusicGameManager::Button_Click_Pause() {
    if (!IsPlaying) return;
    IsPlaying = false;
    Obj_Pause = engine::Engine::Current().resources().Instantiate(MusicGamePaths::PauseCanvas);
}

void MusicGameManager::Button_Click_Close() { BackToLobby(); }

}  // namespace ScenesScripts::MusicGame
