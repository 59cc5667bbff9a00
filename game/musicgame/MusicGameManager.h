#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/musicgame/MusicBeat.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
class Transform;
struct Prefab;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// The rhythm game's controller, on the scene's "EventSystem". From the song list a song starts
/// (the list slides away), then the song plays while the beat spawner creates each food 1.3 s
/// before its beat on the game clock; a pause panel holds everything, and the end of the song and
/// its beats brings the result panel.
///
/// The game clock is TotalSeconds, moved on by one-second linear tweens. Each step starts from the
/// song's played position (what the audio output has sent to the device), and resuming after a
/// pause starts a new step from there at once, so pauses never leave the foods ahead of the music.
/// Pausing once every beat has spawned does not end the game: the end waits for the player to
/// continue (and the song to finish) or to end it from the pause panel.
class MusicGameManager : public engine::Component {
public:
    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::AudioSource> AudioPlayer;
    engine::Ref<engine::GameObject> GamePanel_Mask;
    engine::Ref<engine::GameObject> Button_Back;
    engine::Ref<engine::Text> Text_Scoring;

    /// The game clock, in seconds from the start of the song.
    double TotalSeconds = 0;

    /// The beats not yet spawned, earliest first.
    static inline std::deque<MusicBeat> Beats;
    static inline engine::ProcessStateReset BeatsReset{Beats};
    static inline std::shared_ptr<const engine::Prefab> Food;
    static inline engine::ProcessStateReset FoodReset{Food};
    static inline std::int64_t Score = 0;
    static inline engine::ProcessStateReset ScoreReset{Score};
    static inline bool IsPlaying = false;
    static inline engine::ProcessStateReset IsPlayingReset{IsPlaying};
    static inline engine::Ref<engine::GameObject> Obj_Pause;
    static inline engine::ProcessStateReset Obj_PauseReset{Obj_Pause};

    /// The manager on the active scene's "EventSystem", or nullptr.
    static MusicGameManager* OnEventSystem();

    /// Starts the selected song (ListItemController::SelectID); `id` is not used. Without a selection
    /// a "提示" message asks for one and nothing changes.
    void Button_Click_StartGame(const std::string& id);
    /// Only while playing: holds the game and opens the pause panel.
    void Button_Click_Pause();
    /// Back to the lobby.
    void Button_Click_Close();

    /// Ends the game: routines stop and the result panel opens.
    void MusicOver();
    /// After a pause (the song playing again): the game clock takes the song's played position and
    /// the beat spawner looks at once.
    void ResumeClock();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine CreatBreats();
    engine::Routine TimeEvent();
    void BeginSong();
    void SpawnDueBeats();
    /// The song's played position while a song is loaded, else the clock as it stands.
    double SongPosition() const;

    engine::Tween m_clockStep;
    engine::RoutineHandle m_clock;
    engine::RoutineHandle m_spawner;
    bool m_starting = false;
};

}  // namespace ScenesScripts::MusicGame
