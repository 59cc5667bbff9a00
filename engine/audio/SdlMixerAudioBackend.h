#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct SdlMixerOptions {
    /// SDL audio driver ("pulseaudio", "alsa", "dummy", "disk"); empty leaves the choice to
    /// SDL, which honours $SDL_AUDIODRIVER.
    std::string driver;
    int frequency = 44100;
    /// Output buffer in sample frames: smaller is lower latency, larger is safer on a busy machine.
    int bufferFrames = 1024;
    /// Mixing channels to begin with; more are added when every one is in use.
    int mixingChannels = 32;
    /// Decoded samples of clips that no voice plays are kept up to this many bytes, least
    /// recently started dropped first, so repeated sounds decode once and songs do not pile up.
    std::size_t decodedCacheBytes = 64u << 20;
    /// Clips at least this long (songs) play on SDL_mixer's music stream, decoded as they
    /// play, while the stream is free; shorter ones and a second song are decoded whole first.
    double streamAtLeastSeconds = 20;
};

/// Sound through SDL_mixer, from each clip's bytes in memory (WAV, MPEG, Ogg). A voice plays
/// on a mixing channel from samples decoded once per clip, or, for a song, on the music
/// stream; its gain is the channel's (or the stream's) volume. Positions come from the frame clock, as in
/// every backend, not from the mixer: the mixer's own position runs ahead of what has been heard
/// (PlayedPosition counts what the mixer has sent to the device instead). The clock runs on the decoded
/// length, which can differ from the header length by a frame of MPEG audio. One instance at a time: SDL's
/// audio output is process-wide.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    /// Opens the audio output; raises EngineError with SDL's reason when it cannot.
    explicit SdlMixerAudioBackend(const SdlMixerOptions& options = {});
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    std::string_view name() const override { return "SDL_mixer"; }
    /// The SDL audio driver in use.
    const std::string& driver() const;
    int mixingChannels() const;
    /// Clips whose decoded samples are held (by voices or the cache).
    std::size_t decodedClips() const;
    /// The voice plays on the music stream.
    bool IsStreamed(VoiceId voice) const;

    void Start(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    void Delay(VoiceId voice, double seconds) override;

    bool IsActive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    /// From the samples the mixer has handed to the device for this voice (counted on the
    /// audio thread), not from the decoder, which reads ahead of what is heard.
    double PlayedPosition(VoiceId voice) const override;
    /// Sample frames the mixer has sent to the device since the output opened.
    std::uint64_t sentFrames() const;
    std::size_t activeVoices() const override;

    void Advance(double seconds) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
