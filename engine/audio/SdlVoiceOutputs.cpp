/*
 * Turns positions, gains and loop flags into SDL_mixer calls for two kinds of voice: decoded
 * samples on a mixing channel, and a song on the music stream. A shared context hands out
 * channels, marks the stream as taken and counts sent frames on the audio thread. Decoded samples
 * come from a cache that keeps strong references within a byte budget and weak ones beyond it.
 * Songs still arriving are read through custom SDL_RWops callbacks that wait for bytes. Begin
 * halts the output's earlier sound before starting a new one.
 */
#include "engine/audio/SdlVoiceOutputs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/ArrivingBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

// Maps a gain to the mixer's range of 0 to 128: 0.5 gives 64, and 1.5 is clamped to 128. NaN and
// infinite gains become silence; clamp alone would pass NaN on to lround.
int Volume(float gain) {
    const float clamped = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

void Warn(std::string_view what) { Debug::LogWarning(std::string(what) + ": " + Mix_GetError()); }

}  // namespace

// ---- context ----

SdlMixerContext::SdlMixerContext(int frequency, std::size_t frameBytes, int mixingChannels)
    : m_frequency(frequency),
      m_frameBytes(frameBytes),
      m_channelTaken(static_cast<std::size_t>(mixingChannels)) {}

void SdlMixerContext::CountSent(void* context, Uint8*, int bytes) {
    // Runs inside the mixer's callback, which holds the audio lock, so the music's playing
    // state cannot change while this buffer is counted.
    auto& self = *static_cast<SdlMixerContext*>(context);
    // With 4-byte frames, a buffer of 4096 bytes counts as 1024 frames.
    const std::uint64_t frames = static_cast<std::uint64_t>(bytes) / self.m_frameBytes;
    // The stream's count first: whoever sees the total grow sees this buffer in the stream's too.
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) self.m_streamSentFrames += frames;
    self.m_sentFrames += frames;
}

// Claims the lowest channel that is neither taken nor playing, and returns its index, or -1 when
// the mixer cannot grow. The caller owns the channel until it calls ReleaseChannel.
int SdlMixerContext::TakeChannel() {
    for (;;) {
        for (std::size_t channel = 0; channel < m_channelTaken.size(); ++channel) {
            // Both tests are needed: a sound may have ended on a channel its output still owns,
            // and callers rely on getting an idle one.
            if (!m_channelTaken[channel] && !Mix_Playing(static_cast<int>(channel))) {
                m_channelTaken[channel] = true;
                return static_cast<int>(channel);
            }
        }
        // Doubles the channels when none is free, 32 to 64 for example, and then searches again;
        // max makes an empty set grow to 1.
        const int grown =
            Mix_AllocateChannels(static_cast<int>(std::max<std::size_t>(1, m_channelTaken.size() * 2)));
        // Without this exit the search would repeat for ever when the mixer adds nothing.
        if (grown <= static_cast<int>(m_channelTaken.size())) return -1;
        m_channelTaken.resize(static_cast<std::size_t>(grown), false);
    }
}

// ---- decoded chunks ----

std::shared_ptr<Mix_Chunk> SdlChunkCache::Decode(const std::shared_ptr<const AudioClip>& clip) {
    // Creates an empty entry for a new clip, which counts as expired and so leads to decoding. The
    // failure path below has to erase it again.
    Entry& entry = m_entries[clip.get()];
    // An address can come back for a new clip once the old one is gone: only a live clip's entry counts.
    std::shared_ptr<Mix_Chunk> chunk = entry.clip.expired() ? nullptr : entry.chunk.lock();
    if (!chunk) {
        const std::string& bytes = clip->bytes();
        // Wraps the clip's bytes without copying them; they are needed only until the load below
        // returns, since it decodes the whole sound.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* decoded = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!decoded) {
            m_entries.erase(clip.get());
            throw EngineError("Cannot decode audio clip '" + clip->name() + "': " + Mix_GetError());
        }
        // Shared by the cache and the voices, so the samples are freed when the last of them lets
        // go.
        chunk = std::shared_ptr<Mix_Chunk>(decoded, ChunkDeleter());
        entry = Entry{clip, chunk, nullptr, decoded->alen, 0};
    }
    // Takes a strong reference again, even if an earlier Trim dropped it while a voice kept the
    // chunk alive.
    entry.held = chunk;
    entry.lastUse = ++m_uses;
    // May drop the reference just taken if this chunk alone exceeds the budget; the local pointer
    // keeps it alive for the caller.
    Trim();
    return chunk;
}

void SdlChunkCache::Trim() {
    // An entry stays while its clip or its chunk lives, so a dropped chunk that is still playing
    // can be found again without decoding.
    std::erase_if(m_entries,
                  [](const auto& item) { return item.second.clip.expired() && item.second.chunk.expired(); });
    std::size_t held = 0;
    // Counts the chunks the cache itself holds, including ones that voices are playing too.
    for (const auto& [clip, entry] : m_entries) held += entry.held ? entry.bytes : 0;
    // Drops the least recently used references until the rest fit. With a budget of 64 MB and
    // chunks of 30, 30 and 20 MB, the total of 80 falls to 50 after the oldest 30 goes.
    while (held > m_budget) {
        Entry* oldest = nullptr;
        for (auto& [clip, entry] : m_entries) {
            if (entry.held && (!oldest || entry.lastUse < oldest->lastUse)) oldest = &entry;
        }
        if (!oldest) break;
        held -= oldest->bytes;
        // Gives up only the cache's share; a voice playing the chunk keeps the samples in memory.
        oldest->held.reset();
    }
}

std::size_t SdlChunkCache::decodedClips() const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& item) { return !item.second.chunk.expired(); }));
}

// ---- chunk voices ----

SdlChunkOutput::SdlChunkOutput(SdlMixerContext& context, std::shared_ptr<Mix_Chunk> decoded)
    : m_context(context), m_decoded(std::move(decoded)) {}

double SdlChunkOutput::length() const {
    // Bytes over bytes per second: 88200 bytes at 44100 Hz with 4-byte frames last 0.5 seconds.
    return static_cast<double>(m_decoded->alen) /
           (static_cast<double>(m_context.frequency()) * static_cast<double>(m_context.frameBytes()));
}

void SdlChunkOutput::Begin(double position, bool loop, float gain) {
    Halt();
    const Uint32 total = m_decoded->alen;
    // Rounding down to a whole frame before multiplying keeps the start on a frame boundary; a
    // byte offset inside a frame would mix up the channels. At 44100 Hz and 4 bytes, 0.5 seconds
    // is frame 22050, byte 88200.
    const auto frame = static_cast<std::uint64_t>(position * m_context.frequency());
    // The limit is applied in 64 bits, before the cast could wrap a large offset.
    const auto start = static_cast<Uint32>(std::min<std::uint64_t>(frame * m_context.frameBytes(), total));
    if (start >= total && !loop) return;  // at the very end: nothing left to hear

    Mix_Chunk* played = m_decoded.get();
    if (start > 0 && start < total) {
        Uint8* samples = m_decoded->abuf;
        if (loop) {
            // The mixer repeats a chunk from its first byte, so a loop begun part-way needs the
            // samples rotated: ABCD entered at C is played as CDAB, and each repeat then joins up
            // correctly.
            m_rotated.assign(samples + start, samples + total);
            m_rotated.insert(m_rotated.end(), samples, samples + start);
            m_view.reset(Mix_QuickLoad_RAW(m_rotated.data(), total));
        } else {
            // Mix_QuickLoad_RAW points at the samples without copying them, so m_decoded, or
            // m_rotated above, has to stay unchanged while the view is in use.
            m_view.reset(Mix_QuickLoad_RAW(samples + start, total - start));
        }
        if (!m_view) return Warn("SDL_mixer could not start a voice part-way");
        played = m_view.get();
    }
    const int channel = m_context.TakeChannel();
    if (channel < 0) return Warn("SDL_mixer has no free channel");
    Mix_Volume(channel, Volume(gain));
    m_sentBytes = 0;
    // Registered before the sound starts so that its first buffer is counted; the channel is idle.
    Mix_RegisterEffect(channel, CountSent, nullptr, this);
    // A loop count of -1 repeats until halted; 0 plays once.
    if (Mix_PlayChannel(channel, played, loop ? -1 : 0) < 0) {
        // Undone in full on failure: the effect would keep a pointer to this output, and the
        // channel would stay taken.
        Mix_UnregisterAllEffects(channel);
        m_context.ReleaseChannel(channel);
        return Warn("SDL_mixer could not play a voice");
    }
    m_channel = channel;
}

// Called on the audio thread with the size of each buffer mixed for the channel, while sentSeconds
// reads the total elsewhere.
void SdlChunkOutput::CountSent(int, void*, int bytes, void* output) {
    static_cast<SdlChunkOutput*>(output)->m_sentBytes += static_cast<std::uint64_t>(bytes);
}

double SdlChunkOutput::sentSeconds() const {
    return static_cast<double>(m_sentBytes.load()) /
           (static_cast<double>(m_context.frequency()) * static_cast<double>(m_context.frameBytes()));
}

void SdlChunkOutput::Halt() {
    if (m_channel >= 0) {
        Mix_HaltChannel(m_channel);
        // Halting drops the channel's effects already; a sound that ended by itself did too.
        Mix_UnregisterAllEffects(m_channel);
        // Released after the halt, so that the next owner gets a quiet channel.
        m_context.ReleaseChannel(m_channel);
        m_channel = -1;
    }
    // The view goes before the rotated samples it may point into, and both go after the mixer has
    // stopped reading them.
    m_view.reset();
    m_rotated.clear();
}

void SdlChunkOutput::SetPaused(bool paused) {
    if (m_channel < 0) return;
    if (paused) {
        Mix_Pause(m_channel);
    } else {
        Mix_Resume(m_channel);
    }
}

void SdlChunkOutput::SetGain(float gain) {
    if (m_channel >= 0) Mix_Volume(m_channel, Volume(gain));
}

// ---- the music stream ----

namespace {

// A stream over a file still arriving. Reads wait for bytes not there yet, a bounded time: a
// download that stops must end the song, not hang it. A decoder looks at the end of the file for a
// tag when it opens it; a read that far ahead of what has arrived reads blank at once (no tag)
// instead of waiting for the whole download.
struct ArrivingStream {
    std::shared_ptr<const ArrivingBytes> bytes;
    Sint64 position = 0;
};

constexpr std::chrono::milliseconds kArrivalWait{3000};
constexpr std::size_t kFarAhead = 256 * 1024;

ArrivingStream& StreamOf(SDL_RWops* context) {
    return *static_cast<ArrivingStream*>(context->hidden.unknown.data1);
}

// The real size once the file is complete, before that the expected size if there is one, and
// otherwise -1, which SDL takes as unknown.
Sint64 KnownSize(const ArrivingBytes& bytes) {
    if (bytes.finished()) return static_cast<Sint64>(bytes.size());
    if (const auto expected = bytes.expectedSize()) return static_cast<Sint64>(*expected);
    return -1;
}

Sint64 ArrivingSize(SDL_RWops* context) { return KnownSize(*StreamOf(context).bytes); }

// Moves the read position without waiting for bytes. With a known size of 1000, an offset of -128
// from the end lands on 872. A target beyond the end is accepted; it is the read that deals with
// it.
Sint64 ArrivingSeek(SDL_RWops* context, Sint64 offset, int whence) {
    ArrivingStream& stream = StreamOf(context);
    Sint64 target = offset;
    if (whence == RW_SEEK_CUR) {
        target = stream.position + offset;
    } else if (whence == RW_SEEK_END) {
        const Sint64 size = KnownSize(*stream.bytes);
        if (size < 0) return SDL_SetError("the end of a file of unknown size cannot be sought");
        target = size + offset;
    }
    if (target < 0) return SDL_SetError("seek before the start");
    stream.position = target;
    return target;
}

size_t ArrivingRead(SDL_RWops* context, void* out, size_t size, size_t count) {
    ArrivingStream& stream = StreamOf(context);
    if (size == 0 || count == 0) return 0;
    const std::size_t wanted = size * count;
    auto* target = static_cast<char*>(out);
    std::size_t copied = 0;
    const auto at = static_cast<std::size_t>(stream.position);
    // With 100 KB arrived, a read at 300 KB waits for its bytes, while one at 5 MB is beyond the
    // 256 KB margin and returns blank at once.
    if (!stream.bytes->finished() && at > stream.bytes->size() + kFarAhead) {
        // Blank, as the end of a file without a closing tag reads.
        std::memset(target, 0, wanted);
        stream.position += static_cast<Sint64>(wanted);
        return count;
    }
    // ReadAt may deliver less than was asked for, so it is called again for the rest; a call that
    // brings nothing ends the read.
    while (copied < wanted) {
        const std::size_t got =
            stream.bytes->ReadAt(at + copied, target + copied, wanted - copied, kArrivalWait);
        if (got == 0) break;
        copied += got;
    }
    stream.position += static_cast<Sint64>(copied);
    // SDL expects whole items: 10 bytes read of 4-byte items count as 2, though the position moves
    // by 10.
    return copied / size;
}

size_t ArrivingWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

// Frees both the state and the SDL_RWops, and with the state its share of the arriving bytes.
int ArrivingClose(SDL_RWops* context) {
    delete &StreamOf(context);
    SDL_FreeRW(context);
    return 0;
}

SDL_RWops* OpenArriving(std::shared_ptr<const ArrivingBytes> bytes) {
    SDL_RWops* context = SDL_AllocRW();
    if (!context) return nullptr;
    context->type = SDL_RWOPS_UNKNOWN;
    context->size = ArrivingSize;
    context->seek = ArrivingSeek;
    context->read = ArrivingRead;
    context->write = ArrivingWrite;
    context->close = ArrivingClose;
    // Owned by the SDL_RWops from here on and deleted in ArrivingClose.
    context->hidden.unknown.data1 = new ArrivingStream{std::move(bytes)};
    return context;
}

}  // namespace

// Returns null when the stream is taken or the music cannot be loaded; the caller then decodes the
// clip instead.
std::unique_ptr<SdlStreamOutput> SdlStreamOutput::Open(SdlMixerContext& context,
                                                       std::shared_ptr<const AudioClip> clip) {
    if (context.streamTaken()) return nullptr;
    const std::string& bytes = clip->bytes();
    SDL_RWops* stream = clip->arriving() ? OpenArriving(clip->arriving())
                                         : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 passes ownership of the stream to the mixer, which closes it also when loading fails.
    Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music) return nullptr;
    return std::unique_ptr<SdlStreamOutput>(new SdlStreamOutput(context, std::move(clip), music));
}

SdlStreamOutput::SdlStreamOutput(SdlMixerContext& context, std::shared_ptr<const AudioClip> clip,
                                 Mix_Music* music)
    : m_context(context), m_clip(std::move(clip)), m_music(music) {
    // The clip's length comes from every frame header; the stream's own duration may be an
    // estimate from the file size (MPEG without a frame index).
    const double duration = Mix_MusicDuration(music);
    // Uses the mixer's duration when the clip has no length; max turns its negative error value
    // into 0.
    m_length = m_clip->length() > 0 ? m_clip->length() : std::max(duration, 0.0);
    m_context.SetStreamTaken(true);
}

SdlStreamOutput::~SdlStreamOutput() {
    Halt();
    // The music is freed while m_clip still holds the bytes it reads, and the stream is marked
    // free only after that.
    m_music.reset();
    m_context.SetStreamTaken(false);
}

void SdlStreamOutput::Begin(double position, bool loop, float gain) {
    Halt();
    if (position >= m_length && !loop) return;
    Mix_VolumeMusic(Volume(gain));
    // The context's count runs on across songs, so its value here is what sentSeconds subtracts.
    m_sentAtBegin = m_context.streamSentFrames();
    // A fade of 0 ms is used because this call accepts a start position.
    if (Mix_FadeInMusicPos(m_music.get(), loop ? -1 : 0, 0, position) < 0) {
        return Warn("SDL_mixer could not stream a voice");
    }
    m_sounding = true;
}

void SdlStreamOutput::Halt() {
    // The music calls act on the mixer's one stream, so an output that is not sounding leaves it
    // alone.
    if (!m_sounding) return;
    Mix_HaltMusic();
    m_sounding = false;
}

void SdlStreamOutput::SetPaused(bool paused) {
    if (!m_sounding) return;
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void SdlStreamOutput::SetGain(float gain) {
    if (m_sounding) Mix_VolumeMusic(Volume(gain));
}

double SdlStreamOutput::sentSeconds() const {
    if (!m_sounding) return 0;
    return static_cast<double>(m_context.streamSentFrames() - m_sentAtBegin) / m_context.frequency();
}

}  // namespace engine
