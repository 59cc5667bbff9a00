#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceClock.h"

namespace engine {

/// Plays nothing but keeps every voice's time exactly as a sound card would on the frame
/// clock: a clip is playing for precisely its length, loops wrap, pauses hold the position.
/// Tests and headless runs use it; the audio device falls back to it without a sound card.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }

    void Start(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override { m_voices.erase(voice); }
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    void Delay(VoiceId voice, double seconds) override;

    bool IsActive(VoiceId voice) const override { return m_voices.contains(voice); }
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    std::size_t activeVoices() const override { return m_voices.size(); }
    /// The gain a voice would sound at (0 for an unknown voice), so tests can hear the mix.
    float Gain(VoiceId voice) const;
    /// The active voices, oldest first.
    std::vector<VoiceId> voices() const;

    void Advance(double seconds) override;

private:
    struct Voice {
        VoiceClock clock;
        float gain;
    };
    std::unordered_map<VoiceId, Voice> m_voices;
};

}  // namespace engine
