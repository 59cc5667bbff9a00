/*
 * Plays voices by pairing a frame-driven clock with an SDL_mixer output, both held in a map by
 * voice id. Starting a voice picks the music stream or a decoded chunk as its output; seeking or
 * changing the loop restarts that output from the clock's position. Advance moves the clocks on
 * and decides when a voice ends; an output still sounding at that point moves to a draining list
 * until it falls silent. SDL and the mixer must be open before this state is built, and the state
 * must be gone before they close.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlVoiceOutputs.h"
#include "engine/audio/VoiceClock.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {

struct SdlMixerAudioBackend::Impl {
    struct Voice {
        VoiceClock clock;
        float gain;
        std::unique_ptr<SdlVoiceOutput> output;
        double soundedFrom = 0;  // the clock's position when the output last began
    };

    Impl(const SdlMixerOptions& options, int frequency, std::size_t frameBytes, int mixingChannels)
        : options(options),
          context(frequency, frameBytes, mixingChannels),
          chunks(options.decodedCacheBytes) {}

    // The mixer is silenced before the outputs go, and the outputs go before the cache, so that
    // sample memory is not freed while a channel may still read it.
    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        voices.clear();
        draining.clear();
        chunks.Clear();
    }

    // Chooses how a clip is heard. With the threshold at 20 seconds, a 180-second song tries the
    // music stream while a 2-second effect goes straight to the cache. A song also falls back to
    // the cache when the stream is taken or cannot be opened.
    std::unique_ptr<SdlVoiceOutput> Output(const std::shared_ptr<const AudioClip>& clip) {
        // A file still arriving can only be streamed: its samples are not all there to decode.
        if (clip->length() >= options.streamAtLeastSeconds || clip->arriving()) {
            // A song that has ended only plays out its last buffer: the new one may cut it.
            std::erase_if(draining, [](const std::unique_ptr<SdlVoiceOutput>& output) {
                // The cast gives null for chunk outputs, so short sounds go on draining.
                // Destroying the old stream output clears the taken flag that Open checks next.
                return dynamic_cast<const SdlStreamOutput*>(output.get()) != nullptr;
            });
            if (auto stream = SdlStreamOutput::Open(context, clip)) return stream;
        }
        return std::make_unique<SdlChunkOutput>(context, chunks.Decode(clip));
    }

    // A paused voice is silent; it sounds again from its clock's position when resumed.
    void Resound(Voice& voice) {
        voice.output->Halt();
        // The output counts sent time from zero again after Begin, so PlayedPosition adds that
        // count to this start.
        voice.soundedFrom = voice.clock.position();
        if (!voice.clock.paused()) voice.output->Begin(voice.soundedFrom, voice.clock.loop(), voice.gain);
    }

    Voice* Find(VoiceId id) {
        const auto found = voices.find(id);
        return found == voices.end() ? nullptr : &found->second;
    }
    const Voice* Find(VoiceId id) const {
        const auto found = voices.find(id);
        return found == voices.end() ? nullptr : &found->second;
    }

    SdlMixerOptions options;
    std::string driver;
    SdlMixerContext context;
    SdlChunkCache chunks;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<std::unique_ptr<SdlVoiceOutput>> draining;  // ended voices whose last samples are still heard
};

namespace {

// Opens SDL's audio and the mixer; closes them again when a later step fails or on destruction.
struct OpenedOutput {
    int frequency = 0;
    std::size_t frameBytes = 0;
    std::string driver;
};

OpenedOutput OpenOutput(const SdlMixerOptions& options) {
    // The hint outranks the environment variable. It is reset right after the init attempt, also
    // when that failed, so that a later start of SDL audio is not bound to this choice.
    if (!options.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) throw EngineError(std::string("Cannot start SDL audio: ") + SDL_GetError());

    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // A missing decoder only warns, because clips in other formats can still play.
    if ((Mix_Init(wanted) & wanted) != wanted) {
        Debug::LogWarning(std::string("SDL_mixer lacks a decoder, some sounds may not play: ") +
                          Mix_GetError());
    }
    // The flags let the device change the rate and the channel count but not the sample format, so
    // the real values have to be queried below.
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        // Copied before the shutdown calls, which could replace the error text.
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EngineError("Cannot open the audio output: " + reason);
    }
    OpenedOutput opened;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&opened.frequency, &format, &channels);
    // Bytes in one sample frame: 16-bit stereo gives 2 * (16 / 8) = 4. Byte counts are turned into
    // frames and seconds with it.
    opened.frameBytes = static_cast<std::size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    const char* driver = SDL_GetCurrentAudioDriver();
    opened.driver = driver ? driver : "";
    return opened;
}

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(const SdlMixerOptions& options) {
    const OpenedOutput opened = OpenOutput(options);
    const int mixing = Mix_AllocateChannels(std::max(1, options.mixingChannels));
    // Takes the number of channels the mixer really allocated, so that the context's taken flags
    // match the mixer's channels one to one.
    m_impl = std::make_unique<Impl>(options, opened.frequency, opened.frameBytes, mixing);
    m_impl->driver = opened.driver;
    // Installed last, once the context exists at a fixed heap address: from here on the audio
    // thread writes its counters.
    Mix_SetPostMix(SdlMixerContext::CountSent, &m_impl->context);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Unhooked first, because the callback holds a pointer into the Impl destroyed on the next
    // line.
    Mix_SetPostMix(nullptr, nullptr);
    m_impl.reset();  // every chunk and stream goes before the output closes
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::string& SdlMixerAudioBackend::driver() const { return m_impl->driver; }

int SdlMixerAudioBackend::mixingChannels() const { return m_impl->context.mixingChannels(); }

std::size_t SdlMixerAudioBackend::decodedClips() const { return m_impl->chunks.decodedClips(); }

bool SdlMixerAudioBackend::IsStreamed(VoiceId id) const {
    const Impl::Voice* voice = m_impl->Find(id);
    return voice && dynamic_cast<const SdlStreamOutput*>(voice->output.get()) != nullptr;
}

void SdlMixerAudioBackend::Start(VoiceId id, const VoiceStart& start) {
    if (!start.clip) throw EngineError("A voice needs a clip to start");
    // Ending the id's old voice first frees the music stream if that voice held it, so a restarted
    // song can stream again. If decoding then throws, the id is left without a voice.
    Stop(id);
    std::unique_ptr<SdlVoiceOutput> output = m_impl->Output(start.clip);
    const double length = output->length();
    auto [entry, inserted] = m_impl->voices.emplace(
        id, Impl::Voice{VoiceClock(length, start.offset, start.loop), start.gain, std::move(output)});
    m_impl->Resound(entry->second);
}

void SdlMixerAudioBackend::Stop(VoiceId id) { m_impl->voices.erase(id); }

void SdlMixerAudioBackend::SetPaused(VoiceId id, bool paused) {
    Impl::Voice* voice = m_impl->Find(id);
    if (!voice || voice->clock.paused() == paused) return;
    voice->clock.SetPaused(paused);
    // A sounding output is paused and resumed in place. One that was halted by a seek or loop
    // change during the pause has nothing to resume, so it begins afresh from the clock.
    if (voice->output->sounding()) {
        voice->output->SetPaused(paused);
    } else if (!paused) {
        m_impl->Resound(*voice);
    }
}

void SdlMixerAudioBackend::SetGain(VoiceId id, float gain) {
    Impl::Voice* voice = m_impl->Find(id);
    if (!voice) return;
    // Stored as well as applied, because the next Resound hands it to Begin.
    voice->gain = gain;
    voice->output->SetGain(gain);
}

void SdlMixerAudioBackend::SetLoop(VoiceId id, bool loop) {
    Impl::Voice* voice = m_impl->Find(id);
    if (!voice || voice->clock.loop() == loop) return;
    // The mixer fixes the loop count when a sound starts: restart it where the voice is.
    voice->clock.SetLoop(loop);
    m_impl->Resound(*voice);
}

void SdlMixerAudioBackend::Seek(VoiceId id, double seconds) {
    Impl::Voice* voice = m_impl->Find(id);
    if (!voice) return;
    voice->clock.Seek(seconds);
    m_impl->Resound(*voice);
}

void SdlMixerAudioBackend::Delay(VoiceId id, double seconds) {
    if (Impl::Voice* voice = m_impl->Find(id)) voice->clock.Delay(seconds);
}

bool SdlMixerAudioBackend::IsActive(VoiceId id) const { return m_impl->Find(id) != nullptr; }

bool SdlMixerAudioBackend::IsPaused(VoiceId id) const {
    const Impl::Voice* voice = m_impl->Find(id);
    return voice && voice->clock.paused();
}

double SdlMixerAudioBackend::Position(VoiceId id) const {
    const Impl::Voice* voice = m_impl->Find(id);
    return voice ? voice->clock.position() : 0;
}

double SdlMixerAudioBackend::PlayedPosition(VoiceId id) const {
    const Impl::Voice* voice = m_impl->Find(id);
    if (!voice) return 0;
    if (!voice->output->sounding()) return voice->clock.position();
    const double length = voice->clock.length();
    const double played = voice->soundedFrom + voice->output->sentSeconds();
    // A zero length would make fmod return NaN.
    if (length <= 0) return 0;
    // The sent time keeps growing across loops, so it is wrapped: in a 10-second loop begun at 8,
    // after 5 seconds sent, 13 becomes 3. Without a loop it stops at 10.
    return voice->clock.loop() ? std::fmod(played, length) : std::min(played, length);
}

std::uint64_t SdlMixerAudioBackend::sentFrames() const { return m_impl->context.sentFrames(); }

std::size_t SdlMixerAudioBackend::activeVoices() const { return m_impl->voices.size(); }

void SdlMixerAudioBackend::Advance(double seconds) {
    for (auto it = m_impl->voices.begin(); it != m_impl->voices.end();) {
        Impl::Voice& voice = it->second;
        voice.clock.Advance(seconds);
        if (!voice.clock.finished()) {
            ++it;
            continue;
        }
        // Our clock starts when the voice is started, the speaker a buffer later: let the
        // mixer play out the tail instead of cutting it.
        if (voice.output->sounding()) m_impl->draining.push_back(std::move(voice.output));
        // The output has been moved out if it was still sounding; otherwise it is destroyed with
        // the voice here.
        it = m_impl->voices.erase(it);
    }
    std::erase_if(m_impl->draining,
                  [](const std::unique_ptr<SdlVoiceOutput>& output) { return !output->audible(); });
    // Runs after ended voices and silent outputs have let go of their chunks, so entries of dead
    // clips can leave in the same call.
    m_impl->chunks.Trim();
}

}  // namespace engine
