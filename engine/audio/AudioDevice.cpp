/*
 * Connects voices to the engine's clocks. Start hands a clip to the backend under a fresh id, and
 * a hook in the Audio phase calls Step, which advances the backend by the unscaled time since the
 * previous step. Both share the clock reading taken at that step, which lets Start tell how late
 * in the frame a voice begins.
 */
#include "engine/audio/AudioDevice.h"

#include <string>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace engine {

AudioDevice::AudioDevice(Engine& engine)
    : m_engine(engine),
      m_backend(std::make_unique<SilentAudioBackend>()),
      m_lastTime(engine.time().unscaledTime),
      m_frameNow(engine.clock().Now()) {
    m_step = engine.AddHook(Engine::Phase::Audio, [this] { Step(); });
}

AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::Current() { return Engine::Current().audio(); }

AudioDevice* AudioDevice::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->audio() : nullptr;
}

void AudioDevice::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) throw EngineError("The audio device needs a backend");
    m_backend = std::move(backend);
}

bool AudioDevice::OpenSystemOutput(const SdlMixerOptions& options) {
    // SDL has one audio output per process: a previous one closes before the new one opens.
    m_backend = std::make_unique<SilentAudioBackend>();
    // The backend is replaced only once the new one is fully built, so a throwing constructor
    // leaves the silent one in place.
    try {
        SetBackend(std::make_unique<SdlMixerAudioBackend>(options));
        return true;
    } catch (const EngineError& error) {
        Debug::LogWarning(std::string(error.what()) + "; sounds keep time but stay silent");
        return false;
    }
}

VoiceId AudioDevice::Start(const VoiceStart& start) {
    if (!start.clip) throw EngineError("A voice needs a clip to start");
    // Counted up before the backend can throw, so a failed start uses up its id.
    const VoiceId voice = ++m_lastVoice;
    m_backend->Start(voice, start);
    // The next Advance covers the whole frame, including time before this voice began. With the
    // frame begun at 10.00 s and a start at 10.25 s, the voice is held for 0.25 s.
    const double late = m_engine.clock().Now() - m_frameNow;
    if (late > 0) m_backend->Delay(voice, late);
    return voice;
}

void AudioDevice::Step() {
    const double now = m_engine.time().unscaledTime;
    const double elapsed = now - m_lastTime;
    m_lastTime = now;
    m_frameNow = m_engine.clock().Now();
    m_backend->Advance(elapsed);
}

}  // namespace engine
