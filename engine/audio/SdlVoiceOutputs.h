#pragma once

// Private to the SDL_mixer backend: what sounds for one voice. SDL headers stay in engine/audio.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

/// The opened output: its sample format and which mixing channels and stream are in use.
class SdlMixerContext {
public:
    SdlMixerContext(int frequency, std::size_t frameBytes, int mixingChannels);

    int frequency() const { return m_frequency; }
    std::size_t frameBytes() const { return m_frameBytes; }
    int mixingChannels() const { return static_cast<int>(m_channelTaken.size()); }

    /// A channel nobody plays on, added when all are busy; -1 when SDL cannot add one.
    int TakeChannel();
    void ReleaseChannel(int channel) { m_channelTaken[static_cast<std::size_t>(channel)] = false; }

    /// SDL_mixer streams one piece of music at a time.
    bool streamTaken() const { return m_streamTaken; }
    void SetStreamTaken(bool taken) { m_streamTaken = taken; }

    /// Sample frames the mixer has sent to the device, in all and while the music stream was
    /// playing (not paused). Counted on the audio thread by the post-mix hook (CountSent).
    std::uint64_t sentFrames() const { return m_sentFrames.load(); }
    std::uint64_t streamSentFrames() const { return m_streamSentFrames.load(); }
    /// SDL_mixer's post-mix callback; `context` is the SdlMixerContext.
    static void CountSent(void* context, Uint8* stream, int bytes);

private:
    int m_frequency;
    std::size_t m_frameBytes;
    std::vector<bool> m_channelTaken;
    bool m_streamTaken = false;
    std::atomic<std::uint64_t> m_sentFrames{0};
    std::atomic<std::uint64_t> m_streamSentFrames{0};
};

/// The sound of one voice. The backend keeps the voice's clock; an output only starts,
/// pauses and ends the sound at the positions the clock gives.
class SdlVoiceOutput {
public:
    virtual ~SdlVoiceOutput() = default;
    /// Seconds of sound, as decoded.
    virtual double length() const = 0;
    /// Starts sounding from `position`; logs a warning and stays silent when SDL refuses.
    virtual void Begin(double position, bool loop, float gain) = 0;
    /// Silences it now.
    virtual void Halt() = 0;
    /// Begun and not halted (a paused sound counts).
    virtual bool sounding() const = 0;
    /// Still heard: the mixer has not yet played out its last samples.
    virtual bool audible() const = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void SetGain(float gain) = 0;
    /// Seconds of this sound the mixer has sent to the device since the last Begin.
    virtual double sentSeconds() const = 0;
};

struct ChunkDeleter {
    // Freeing a chunk halts every channel still playing it, so samples never vanish under the mixer.
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

/// Decoded samples of each clip, shared by its voices. Clips no voice plays stay decoded up to
/// a byte budget, least recently started dropped first.
class SdlChunkCache {
public:
    explicit SdlChunkCache(std::size_t budgetBytes) : m_budget(budgetBytes) {}

    /// Raises EngineError naming the clip when SDL_mixer cannot decode it.
    std::shared_ptr<Mix_Chunk> Decode(const std::shared_ptr<const AudioClip>& clip);
    /// Drops entries of clips that are gone, then trims to the budget.
    void Trim();
    std::size_t decodedClips() const;
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        std::weak_ptr<Mix_Chunk> chunk;
        std::shared_ptr<Mix_Chunk> held;  // the cache's own hold, dropped over budget
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    std::size_t m_budget;
    std::unordered_map<const AudioClip*, Entry> m_entries;
    std::uint64_t m_uses = 0;
};

/// A voice on a mixing channel, from decoded samples.
class SdlChunkOutput final : public SdlVoiceOutput {
public:
    SdlChunkOutput(SdlMixerContext& context, std::shared_ptr<Mix_Chunk> decoded);
    ~SdlChunkOutput() override { Halt(); }

    double length() const override;
    void Begin(double position, bool loop, float gain) override;
    void Halt() override;
    bool sounding() const override { return m_channel >= 0; }
    bool audible() const override { return m_channel >= 0 && Mix_Playing(m_channel); }
    void SetPaused(bool paused) override;
    void SetGain(float gain) override;
    double sentSeconds() const override;

private:
    // SDL_mixer's effect callback on the voice's channel: sees exactly the samples it mixes.
    static void CountSent(int channel, void* stream, int bytes, void* output);

    SdlMixerContext& m_context;
    std::shared_ptr<Mix_Chunk> m_decoded;
    std::atomic<std::uint64_t> m_sentBytes{0};
    // A start part-way through plays a view into the samples; looping from part-way through
    // plays a rotated copy. Declared after the samples, so destroyed before them.
    std::vector<Uint8> m_rotated;
    ChunkPtr m_view;
    int m_channel = -1;
};

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

/// A voice on SDL_mixer's music stream: decoded as it plays, so a long song starts at once
/// instead of being decoded whole first. Reads the clip's bytes, which it keeps alive.
class SdlStreamOutput final : public SdlVoiceOutput {
public:
    /// Takes the context's stream; null when the clip cannot be opened as a stream.
    static std::unique_ptr<SdlStreamOutput> Open(SdlMixerContext& context,
                                                 std::shared_ptr<const AudioClip> clip);
    ~SdlStreamOutput() override;

    double length() const override { return m_length; }
    void Begin(double position, bool loop, float gain) override;
    void Halt() override;
    bool sounding() const override { return m_sounding; }
    bool audible() const override { return m_sounding && Mix_PlayingMusic(); }
    void SetPaused(bool paused) override;
    void SetGain(float gain) override;
    double sentSeconds() const override;

private:
    SdlStreamOutput(SdlMixerContext& context, std::shared_ptr<const AudioClip> clip, Mix_Music* music);

    SdlMixerContext& m_context;
    std::shared_ptr<const AudioClip> m_clip;
    std::unique_ptr<Mix_Music, MusicDeleter> m_music;  // after the bytes it reads
    double m_length;
    bool m_sounding = false;
    std::uint64_t m_sentAtBegin = 0;  // the context's stream count when this sound began
};

}  // namespace engine
