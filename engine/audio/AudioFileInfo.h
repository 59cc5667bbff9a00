#pragma once

#include <string_view>

namespace engine {

/// Encodings a sound can arrive in. Unknown, where a caller states a type, means "tell from the bytes".
enum class AudioType { Unknown, Wav, Mpeg, OggVorbis };

std::string_view AudioTypeName(AudioType type);

/// What the headers of an encoded sound say, read without decoding any samples.
struct AudioFileInfo {
    AudioType type = AudioType::Unknown;
    double length = 0;  ///< seconds
    int frequency = 0;  ///< samples per second per channel
    int channels = 0;
};

/// The encoding the bytes start with, or Unknown.
AudioType DetectAudioType(std::string_view bytes);

/// Reads the length and format of a WAV, MPEG audio or Ogg (Vorbis, Opus) sound: WAV from its
/// chunks, MPEG by walking its frame headers, Ogg from its first and last pages. Raises
/// EngineError naming `source` when the bytes are none of these or are damaged past use.
AudioFileInfo InspectAudio(std::string_view bytes, std::string_view source);

}  // namespace engine
