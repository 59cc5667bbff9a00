#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/ProcessState.h"

namespace engine {
class AudioSource;
}

namespace GameManager {

/// The app's audio mixer: the groups "Music", "Effect" and "Voice" under "Master", each following
/// its exposed volume ("MusicVolume", "EffectVolume", "VoiceVolume", in decibels). The player's
/// volumes are percentages 0 … 100 kept in the user settings store, section "Setting", under the
/// same names; they are applied at start (ServerManager::Init) and whenever they change.
class AppAudio {
public:
    enum class Channel { Music, Effect, Voice };

    /// The process's mixer (made at the first use).
    static const std::shared_ptr<engine::AudioMixer>& Mixer();
    /// Routes the player through the channel's group.
    static void Route(engine::AudioSource& player, Channel channel);

    /// The channel's volume as stored, 100 when the store has none (or no store is open, or the
    /// stored text is not a whole number 0 … 100).
    static int StoredVolume(Channel channel);
    /// Stores the volume (clamped to 0 … 100) and applies it to the mixer. Raises what the store
    /// raises when it cannot be saved; the mixer changes all the same.
    static void SetVolume(Channel channel, int percent);
    /// The mixer takes every stored volume.
    static void ApplyStoredVolumes();

    /// The setting's key and the mixer's group and parameter of a channel.
    static std::string_view SettingKey(Channel channel);
    static std::string_view Group(Channel channel);
    /// Percent to decibels: 100 is 0 dB, 0 is silence (−80 dB).
    static float PercentToDecibels(int percent);

private:
    static inline std::shared_ptr<engine::AudioMixer> s_mixer;
    static inline engine::ProcessStateReset s_mixerReset{s_mixer};
};

}  // namespace GameManager
