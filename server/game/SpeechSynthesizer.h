#pragma once

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

class SpeechError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Text to speech with libespeak-ng, into a WAV file in memory. espeak-ng's state is the
/// process's, and its shutdown hangs waiting for its own thread, so there is one synthesizer
/// for the process, made at first use and kept to the end; it speaks one text at a time.
class SpeechSynthesizer {
public:
    /// The process's synthesizer; raises SpeechError when espeak-ng or its data is missing
    /// (and again at every call, without trying twice).
    static SpeechSynthesizer& Shared();

    /// The spoken UTF-8 text as a WAV file (16-bit mono), in the voice ("cmn-latn-pinyin": Mandarin).
    /// Raises SpeechError for a voice espeak-ng does not have.
    std::vector<std::uint8_t> Speak(const std::string& text, const std::string& voice);

    /// The phonemes espeak-ng would speak for the text, in its own mnemonics; a change of
    /// language shows as "(en)" and so on. Raises SpeechError for a voice it does not have.
    std::string Phonemes(const std::string& text, const std::string& voice);

    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

private:
    SpeechSynthesizer();
    void UseVoice(const std::string& voice);  // with m_mutex held

    std::mutex m_mutex;
    std::string m_voice;
    int m_sampleRate = 0;
};

}  // namespace server
