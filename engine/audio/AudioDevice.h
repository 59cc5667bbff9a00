#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/FrameHooks.h"

namespace engine {

class Engine;

/// The engine's sound output: owns the backend, hands out voice ids and steps every voice
/// by the unscaled frame clock at the start of each frame (its Audio phase, before input), so a sound keeps
/// real-time pace whatever the time scale, exactly as the manual clock moves in tests.
/// A voice started late in a frame (after a slow decode, say) is held back by that much of
/// the engine clock, so its position matches what is heard; on the manual clock that is 0.
/// Each Engine owns one (Engine::audio()); components reach it through Current().
class AudioDevice {
public:
    /// Starts on the silent backend and adds its frame hook to the engine.
    explicit AudioDevice(Engine& engine);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The running engine's device; raises EngineError when no engine runs.
    static AudioDevice& Current();
    static AudioDevice* TryCurrent();

    AudioBackend& backend() { return *m_backend; }
    const AudioBackend& backend() const { return *m_backend; }
    /// Replaces the backend; every voice of the old one stops.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// Switches to SDL_mixer output. Without a usable audio device it logs a warning, keeps
    /// (or returns to) the silent backend and returns false.
    bool OpenSystemOutput(const SdlMixerOptions& options = {});

    /// A new voice, or raises EngineError naming the clip when it cannot be decoded.
    VoiceId Start(const VoiceStart& start);
    void Stop(VoiceId voice) { m_backend->Stop(voice); }
    void SetPaused(VoiceId voice, bool paused) { m_backend->SetPaused(voice, paused); }
    void SetGain(VoiceId voice, float gain) { m_backend->SetGain(voice, gain); }
    void SetLoop(VoiceId voice, bool loop) { m_backend->SetLoop(voice, loop); }
    void Seek(VoiceId voice, double seconds) { m_backend->Seek(voice, seconds); }
    bool IsActive(VoiceId voice) const { return voice != kNoVoice && m_backend->IsActive(voice); }
    bool IsPaused(VoiceId voice) const { return voice != kNoVoice && m_backend->IsPaused(voice); }
    double Position(VoiceId voice) const { return voice == kNoVoice ? 0 : m_backend->Position(voice); }
    double PlayedPosition(VoiceId voice) const {
        return voice == kNoVoice ? 0 : m_backend->PlayedPosition(voice);
    }

private:
    void Step();

    Engine& m_engine;
    std::unique_ptr<AudioBackend> m_backend;
    VoiceId m_lastVoice = kNoVoice;
    double m_lastTime = 0;  // unscaled engine time at the last step
    double m_frameNow = 0;  // the engine clock's reading when this frame began
    FrameHook m_step;
};

}  // namespace engine
