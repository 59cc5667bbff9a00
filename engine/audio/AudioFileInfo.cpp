/*
 * Recognises an encoding from its leading bytes and sends the sound to the matching header reader.
 * Detection looks at signatures only, so a recognised sound can still be refused by its reader.
 */
#include "engine/audio/AudioFileInfo.h"

#include "engine/audio/AudioHeaders.h"

namespace engine {

std::string_view AudioTypeName(AudioType type) {
    switch (type) {
        case AudioType::Wav:
            return "WAV";
        case AudioType::Mpeg:
            return "MPEG";
        case AudioType::OggVorbis:
            return "Ogg";
        case AudioType::Unknown:
            break;
    }
    return "unknown";
}

AudioType DetectAudioType(std::string_view bytes) {
    // Bytes 4 to 7 lie between the two marks and are not checked; the size test keeps substr
    // within range.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE")
        return AudioType::Wav;
    if (bytes.starts_with("OggS")) return AudioType::OggVorbis;
    if (bytes.starts_with("ID3")) return AudioType::Mpeg;
    // A bare MPEG frame opens with eleven set bits: for FF FB, FB & E0 gives E0, which matches.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0) {
        return AudioType::Mpeg;
    }
    return AudioType::Unknown;
}

AudioFileInfo InspectAudio(std::string_view bytes, std::string_view source) {
    switch (DetectAudioType(bytes)) {
        case AudioType::Wav:
            return audio_headers::InspectWav(bytes, source);
        case AudioType::Mpeg:
            return audio_headers::InspectMpeg(bytes, source);
        case AudioType::OggVorbis:
            return audio_headers::InspectOgg(bytes, source);
        case AudioType::Unknown:
            break;
    }
    // Empty input is also detected as Unknown, so it gets its own message here. Fail never
    // returns, hence no return statement follows.
    if (bytes.empty()) audio_headers::Fail(source, "it is empty");
    audio_headers::Fail(source, "it is not WAV, MPEG or Ogg audio");
}

}  // namespace engine
