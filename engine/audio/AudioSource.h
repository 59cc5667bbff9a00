#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

/// A sound player on an object. It plays its clip (Play, with loop, pause and seek) and any
/// number of overlapping one-shots (PlayOneShot) through the engine's audio device. It is
/// heard at volume × the gain of its mixer group (0 when muted); the group's exposed volume
/// is followed every frame. Timing follows the audio device: a clip that does not loop is
/// playing for exactly its length. Sound plays only while the component is active and
/// enabled; disabling or destroying it stops everything it plays.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    /// Stops the clip that was playing (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// 0 … 1 (clamped).
    float volume() const { return m_volume; }
    /// Also cancels a fade begun by FadeVolume.
    void SetVolume(float volume);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    /// A muted source keeps playing and keeps time, unheard.
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    /// Plays the clip whenever the component becomes active and enabled. On by default.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    const AudioMixerGroup& outputAudioMixerGroup() const { return m_group; }
    /// Raises EngineError when the mixer has no such group.
    void SetOutputAudioMixerGroup(AudioMixerGroup group);

    /// Plays the clip from the start, or from a time set while stopped; restarts it when it
    /// was playing or paused. Without a clip nothing happens. On an inactive source it logs
    /// a warning and plays nothing. Raises EngineError when the clip cannot be decoded.
    void Play();
    /// Plays `clip` once over whatever plays, at volume × `volumeScale`; Stop and Pause
    /// reach it too. `time` and `loop` concern only the source's own clip.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    /// Holds everything the source plays where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    void Stop();

    /// Something of this source is sounding: its clip or a one-shot, not paused.
    bool isPlaying() const;
    /// Seconds into the clip: where it plays or is paused, else where the next Play starts (0).
    double time() const;
    /// Seconds into the clip that the audio output has sent to the device (AudioBackend::
    /// PlayedPosition): what a player hears, for timing against the music. Otherwise as time().
    double playedTime() const;
    /// Seeks the playing clip, or sets where the next Play starts. Raises EngineError for a
    /// negative or non-finite time; times past the end are clamped.
    void SetTime(double seconds);

    /// Moves the volume to `target` linearly over `seconds` of the game clock, then calls
    /// `onComplete`. A new fade or SetVolume replaces a running fade (its callback never runs).
    void FadeVolume(float target, float seconds, std::function<void()> onComplete = {});
    bool isFading() const { return m_fade.has_value(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    struct Fade {
        float from;
        float to;
        float seconds;
        double startedAt;  // game clock
        std::function<void()> onComplete;
    };

    float Gain() const;
    void ApplyGain();
    void StopVoices();

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    AudioMixerGroup m_group;

    VoiceId m_voice = kNoVoice;
    std::vector<OneShot> m_oneShots;
    double m_startTime = 0;
    float m_appliedGain = -1;
    std::optional<Fade> m_fade;
};

}  // namespace engine
