#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

/// Names one playing sound. The audio device hands them out and never reuses one, so a
/// stale id simply refers to a voice that has ended.
using VoiceId = std::uint64_t;
constexpr VoiceId kNoVoice = 0;

/// How a voice starts.
struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    double offset = 0;  ///< seconds into the clip
    bool loop = false;
    float gain = 1;  ///< linear, 0 … 1
};

/// Where voices sound. A backend keeps each voice's position on the frame clock (Advance),
/// so every backend reports the same timings: a voice is active from Start until it is
/// stopped or, not looping, until its position reaches the clip's length; a paused voice
/// stays active and keeps its position. Calls with an unknown or ended id do nothing.
/// Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;

    /// Raises EngineError naming the clip when it cannot be decoded.
    virtual void Start(VoiceId voice, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Moves the voice to `seconds` (clamped to the clip; wrapped when it loops).
    virtual void Seek(VoiceId voice, double seconds) = 0;
    /// The voice's position stays put for the next `seconds` of Advance (VoiceClock::Delay).
    virtual void Delay(VoiceId voice, double seconds) = 0;

    virtual bool IsActive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    /// Seconds into the clip; 0 for an ended voice.
    virtual double Position(VoiceId voice) const = 0;
    /// Seconds into the clip that the output has actually sent to the device: unlike Position,
    /// which follows the frame clock, it lags when the device starts late or stalls, so music
    /// games can follow what is heard. 0 for an ended voice. A backend whose output keeps the
    /// frame clock exactly (the silent one) reports Position.
    virtual double PlayedPosition(VoiceId voice) const { return Position(voice); }
    virtual std::size_t activeVoices() const = 0;

    /// Moves every unpaused voice on by `seconds` of the frame clock; voices that reach
    /// their end stop or wrap.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine
