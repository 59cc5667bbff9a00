/*
 * Drives espeak-ng to turn text into WAV bytes or phonemes. Shared builds the one instance, whose
 * constructor starts the library and registers CollectSamples. Speak passes its sample vector
 * along as user data, the callback fills it, and MakeWav wraps the result. The library's state and
 * m_voice are common to all callers, so Speak and Phonemes hold m_mutex from choosing the voice
 * until the library is done.
 */
#include "server/game/SpeechSynthesizer.h"

#include <espeak-ng/espeak_ng.h>

#include "server/game/WavFile.h"

namespace server {
namespace {

std::string StatusText(espeak_ng_STATUS status) {
    char buffer[256] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return buffer;
}

// espeak-ng delivers audio in pieces, each appended to the vector Speak passed in. The closing
// call has null samples and adds nothing. Returning 0 lets synthesis go on; 1 would stop it.
int CollectSamples(short* samples, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<std::int16_t>*>(events != nullptr ? events->user_data : nullptr);
    if (out != nullptr && samples != nullptr && count > 0) out->insert(out->end(), samples, samples + count);
    return 0;
}

}  // namespace

SpeechSynthesizer::SpeechSynthesizer() {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_STATUS status = espeak_ng_Initialize(nullptr);
    // In synchronous mode the callback has run by the time synthesis returns, so the vector on
    // Speak's stack is still alive when it is filled.
    if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) throw SpeechError("espeak-ng cannot start: " + StatusText(status));
    espeak_SetSynthCallback(CollectSamples);
    m_sampleRate = espeak_ng_GetSampleRate();
}

SpeechSynthesizer& SpeechSynthesizer::Shared() {
    static std::string failure;
    // Never deleted: see the class comment.
    static SpeechSynthesizer* const shared = []() -> SpeechSynthesizer* {
        // Catching here lets the static finish its initialisation with null. An escaping exception
        // would leave it uninitialised, and the next call would start espeak-ng again.
        try {
            return new SpeechSynthesizer();
        } catch (const SpeechError& error) {
            failure = error.what();
            return nullptr;
        }
    }();
    if (shared == nullptr) throw SpeechError(failure);
    return *shared;
}

std::vector<std::uint8_t> SpeechSynthesizer::Speak(const std::string& text, const std::string& voice) {
    std::vector<std::int16_t> samples;
    {
        std::lock_guard lock(m_mutex);
        UseVoice(voice);
        const espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER,
                                                             0, espeakCHARS_UTF8, nullptr, &samples);
        if (status == ENS_OK) espeak_ng_Synchronize();
        if (status != ENS_OK) throw SpeechError("espeak-ng could not speak the text: " + StatusText(status));
    }
    // Built after the lock is released: samples is local, and m_sampleRate does not change after
    // construction.
    return MakeWav(samples, m_sampleRate);
}

std::string SpeechSynthesizer::Phonemes(const std::string& text, const std::string& voice) {
    std::lock_guard lock(m_mutex);
    UseVoice(voice);
    std::string phonemes;
    const void* at = text.c_str();
    // One clause per call, until the text is used up.
    while (at != nullptr) {
        // The call moves `at` past the clause it read and sets it to null at the end of the text,
        // which ends the loop.
        const char* clause = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
        if (clause == nullptr) break;
        if (!phonemes.empty() && *clause != '\0') phonemes += ' ';
        phonemes += clause;
    }
    return phonemes;
}

void SpeechSynthesizer::UseVoice(const std::string& voice) {
    if (voice == m_voice) return;
    if (const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(voice.c_str()); status != ENS_OK)
        throw SpeechError("espeak-ng has no voice \"" + voice + "\": " + StatusText(status));
    // Recorded only after success, so m_voice keeps naming the voice last set and a failed name is
    // tried again next time.
    m_voice = voice;
}

}  // namespace server
