#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceClock.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

struct ChunkDeleter {
    // Freeing a chunk halts every channel still playing it, so samples never vanish under the mixer.
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// What one channel plays: the clip's decoded chunk, or a view into it (a start part-way
// through), or a rotated copy (looping from part-way through). Members are destroyed
// bottom-up, so the view goes before the samples it points into.
struct Sounding {
    std::shared_ptr<Mix_Chunk> decoded;
    std::vector<Uint8> rotated;
    ChunkPtr view;
    int channel = -1;

    Mix_Chunk* played() const { return view ? view.get() : decoded.get(); }
};

struct Voice {
    VoiceClock clock;
    float gain;
    std::shared_ptr<Mix_Chunk> decoded;
    std::unique_ptr<Sounding> sounding;  // null while paused after a seek, or past the end
};

struct CacheEntry {
    std::weak_ptr<const AudioClip> clip;
    std::weak_ptr<Mix_Chunk> chunk;
    std::shared_ptr<Mix_Chunk> held;  // the cache's own hold, dropped over budget
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
};

int Volume(float gain) {
    const float clamped = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerAudioBackend::Impl {
    SdlMixerOptions options;
    std::string driver;
    int frequency = 0;
    std::size_t frameBytes = 0;
    std::vector<bool> channelTaken;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<std::unique_ptr<Sounding>> draining;  // ended voices whose last buffer is still heard
    std::unordered_map<const AudioClip*, CacheEntry> cache;
    std::uint64_t uses = 0;

    double BytesPerSecond() const { return static_cast<double>(frequency) * static_cast<double>(frameBytes); }

    std::shared_ptr<Mix_Chunk> Decode(const std::shared_ptr<const AudioClip>& clip) {
        CacheEntry& entry = cache[clip.get()];
        std::shared_ptr<Mix_Chunk> chunk = entry.clip.expired() ? nullptr : entry.chunk.lock();
        if (!chunk) {
            const std::string& bytes = clip->bytes();
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            Mix_Chunk* decoded = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
            if (!decoded) {
                cache.erase(clip.get());
                throw EngineError("Cannot decode audio clip '" + clip->name() + "': " + Mix_GetError());
            }
            chunk = std::shared_ptr<Mix_Chunk>(decoded, ChunkDeleter());
            entry = CacheEntry{clip, chunk, nullptr, decoded->alen, 0};
        }
        entry.held = chunk;
        entry.lastUse = ++uses;
        Trim();
        return chunk;
    }

    void Trim() {
        std::erase_if(cache, [](const auto& item) {
            return item.second.clip.expired() && item.second.chunk.expired();
        });
        std::size_t held = 0;
        for (const auto& [clip, entry] : cache) held += entry.held ? entry.bytes : 0;
        while (held > options.decodedCacheBytes) {
            CacheEntry* oldest = nullptr;
            for (auto& [clip, entry] : cache) {
                if (entry.held && (!oldest || entry.lastUse < oldest->lastUse)) oldest = &entry;
            }
            if (!oldest) break;
            held -= oldest->bytes;
            oldest->held.reset();
        }
    }

    int FreeChannel() {
        for (;;) {
            for (std::size_t channel = 0; channel < channelTaken.size(); ++channel) {
                if (!channelTaken[channel] && !Mix_Playing(static_cast<int>(channel)))
                    return static_cast<int>(channel);
            }
            const int grown = Mix_AllocateChannels(static_cast<int>(channelTaken.size() * 2));
            if (grown <= static_cast<int>(channelTaken.size())) return -1;
            channelTaken.resize(static_cast<std::size_t>(grown), false);
        }
    }

    void Sound(Voice& voice) {
        if (voice.sounding || voice.clock.finished()) return;
        const Uint32 total = voice.decoded->alen;
        const auto startFrame = static_cast<std::uint64_t>(voice.clock.position() * frequency);
        const auto start = static_cast<Uint32>(std::min<std::uint64_t>(startFrame * frameBytes, total));
        if (start >= total && !voice.clock.loop()) return;  // at the very end: nothing left to hear

        auto sounding = std::make_unique<Sounding>();
        sounding->decoded = voice.decoded;
        if (start > 0 && start < total) {
            Uint8* samples = voice.decoded->abuf;
            if (voice.clock.loop()) {
                sounding->rotated.reserve(total);
                sounding->rotated.insert(sounding->rotated.end(), samples + start, samples + total);
                sounding->rotated.insert(sounding->rotated.end(), samples, samples + start);
                sounding->view.reset(Mix_QuickLoad_RAW(sounding->rotated.data(), total));
            } else {
                sounding->view.reset(Mix_QuickLoad_RAW(samples + start, total - start));
            }
            if (!sounding->view) {
                Debug::LogWarning(std::string("SDL_mixer could not seek a voice: ") + Mix_GetError());
                return;
            }
        }
        const int channel = FreeChannel();
        if (channel < 0) {
            Debug::LogWarning(std::string("SDL_mixer has no free channel: ") + Mix_GetError());
            return;
        }
        Mix_Volume(channel, Volume(voice.gain));
        if (Mix_PlayChannel(channel, sounding->played(), voice.clock.loop() ? -1 : 0) < 0) {
            Debug::LogWarning(std::string("SDL_mixer could not play a voice: ") + Mix_GetError());
            return;
        }
        if (voice.clock.paused()) Mix_Pause(channel);
        sounding->channel = channel;
        channelTaken[static_cast<std::size_t>(channel)] = true;
        voice.sounding = std::move(sounding);
    }

    void Release(std::unique_ptr<Sounding>& sounding, bool halt) {
        if (!sounding) return;
        if (halt) Mix_HaltChannel(sounding->channel);
        channelTaken[static_cast<std::size_t>(sounding->channel)] = false;
        sounding.reset();
    }

    Voice* Find(VoiceId id) {
        const auto found = voices.find(id);
        return found == voices.end() ? nullptr : &found->second;
    }
    const Voice* Find(VoiceId id) const {
        const auto found = voices.find(id);
        return found == voices.end() ? nullptr : &found->second;
    }

    void StopAll() {
        Mix_HaltChannel(-1);
        for (auto& [id, voice] : voices) Release(voice.sounding, false);
        voices.clear();
        for (auto& sounding : draining) Release(sounding, false);
        draining.clear();
        cache.clear();
    }
};

SdlMixerAudioBackend::SdlMixerAudioBackend(const SdlMixerOptions& options)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->options = options;
    if (!options.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) throw EngineError(std::string("Cannot start SDL audio: ") + SDL_GetError());

    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) {
        Debug::LogWarning(std::string("SDL_mixer lacks a decoder, some sounds may not play: ") +
                          Mix_GetError());
    }
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EngineError("Cannot open the audio output: " + reason);
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    m_impl->frequency = frequency;
    m_impl->frameBytes = static_cast<std::size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    const char* driver = SDL_GetCurrentAudioDriver();
    m_impl->driver = driver ? driver : "";
    const int mixing = Mix_AllocateChannels(std::max(1, options.mixingChannels));
    m_impl->channelTaken.assign(static_cast<std::size_t>(mixing), false);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    m_impl->StopAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::string& SdlMixerAudioBackend::driver() const { return m_impl->driver; }

int SdlMixerAudioBackend::mixingChannels() const { return static_cast<int>(m_impl->channelTaken.size()); }

std::size_t SdlMixerAudioBackend::decodedClips() const {
    return static_cast<std::size_t>(
        std::count_if(m_impl->cache.begin(), m_impl->cache.end(),
                      [](const auto& item) { return !item.second.chunk.expired(); }));
}

void SdlMixerAudioBackend::Start(VoiceId id, const VoiceStart& start) {
    if (!start.clip) throw EngineError("A voice needs a clip to start");
    std::shared_ptr<Mix_Chunk> decoded = m_impl->Decode(start.clip);
    Stop(id);
    const double length = static_cast<double>(decoded->alen) / m_impl->BytesPerSecond();
    auto [entry, inserted] = m_impl->voices.emplace(
        id, Voice{VoiceClock(length, start.offset, start.loop), start.gain, decoded, nullptr});
    m_impl->Sound(entry->second);
}

void SdlMixerAudioBackend::Stop(VoiceId id) {
    if (Voice* voice = m_impl->Find(id)) {
        m_impl->Release(voice->sounding, true);
        m_impl->voices.erase(id);
    }
}

void SdlMixerAudioBackend::SetPaused(VoiceId id, bool paused) {
    Voice* voice = m_impl->Find(id);
    if (!voice || voice->clock.paused() == paused) return;
    voice->clock.SetPaused(paused);
    if (!voice->sounding) {
        if (!paused) m_impl->Sound(*voice);
    } else if (paused) {
        Mix_Pause(voice->sounding->channel);
    } else {
        Mix_Resume(voice->sounding->channel);
    }
}

void SdlMixerAudioBackend::SetGain(VoiceId id, float gain) {
    Voice* voice = m_impl->Find(id);
    if (!voice) return;
    voice->gain = gain;
    if (voice->sounding) Mix_Volume(voice->sounding->channel, Volume(gain));
}

void SdlMixerAudioBackend::SetLoop(VoiceId id, bool loop) {
    Voice* voice = m_impl->Find(id);
    if (!voice || voice->clock.loop() == loop) return;
    // A channel's loop count is fixed when it starts: restart it where the voice is.
    voice->clock.SetLoop(loop);
    m_impl->Release(voice->sounding, true);
    if (!voice->clock.paused()) m_impl->Sound(*voice);
}

void SdlMixerAudioBackend::Seek(VoiceId id, double seconds) {
    Voice* voice = m_impl->Find(id);
    if (!voice) return;
    voice->clock.Seek(seconds);
    m_impl->Release(voice->sounding, true);
    if (!voice->clock.paused()) m_impl->Sound(*voice);
}

void SdlMixerAudioBackend::Delay(VoiceId id, double seconds) {
    if (Voice* voice = m_impl->Find(id)) voice->clock.Delay(seconds);
}

bool SdlMixerAudioBackend::IsActive(VoiceId id) const { return m_impl->Find(id) != nullptr; }

bool SdlMixerAudioBackend::IsPaused(VoiceId id) const {
    const Voice* voice = m_impl->Find(id);
    return voice && voice->clock.paused();
}

double SdlMixerAudioBackend::Position(VoiceId id) const {
    const Voice* voice = m_impl->Find(id);
    return voice ? voice->clock.position() : 0;
}

std::size_t SdlMixerAudioBackend::activeVoices() const { return m_impl->voices.size(); }

void SdlMixerAudioBackend::Advance(double seconds) {
    for (auto it = m_impl->voices.begin(); it != m_impl->voices.end();) {
        Voice& voice = it->second;
        voice.clock.Advance(seconds);
        if (!voice.clock.finished()) {
            ++it;
            continue;
        }
        // Our clock starts when the voice is started, the speaker a buffer later: let the
        // channel play out its tail instead of cutting it.
        if (voice.sounding) m_impl->draining.push_back(std::move(voice.sounding));
        it = m_impl->voices.erase(it);
    }
    std::erase_if(m_impl->draining, [this](std::unique_ptr<Sounding>& sounding) {
        if (Mix_Playing(sounding->channel)) return false;
        m_impl->Release(sounding, false);
        return true;
    });
    m_impl->Trim();
}

}  // namespace engine
