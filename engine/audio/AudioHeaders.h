/*
 * Declares the header readers for the supported encodings and gives them shared helpers:
 * little-endian integer reads and one way to report failure. The integer reads do no bounds
 * checks, so a reader must first make sure that the bytes exist.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Errors.h"

// Private to engine/audio: one reader per encoding, behind InspectAudio.
namespace engine::audio_headers {

AudioFileInfo InspectWav(std::string_view bytes, std::string_view source);
AudioFileInfo InspectMpeg(std::string_view bytes, std::string_view source);
AudioFileInfo InspectOgg(std::string_view bytes, std::string_view source);

// The casts stop a signed char from spreading its sign bit: bytes 44 AC give 0xAC44, or 44100.
inline std::uint32_t Little16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

inline std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    return Little16(bytes, at) | Little16(bytes, at + 2) << 16;
}

inline std::uint64_t Little64(std::string_view bytes, std::size_t at) {
    // The upper half is widened first, as shifting a 32-bit value by 32 is undefined.
    return Little32(bytes, at) | static_cast<std::uint64_t>(Little32(bytes, at + 4)) << 32;
}

[[noreturn]] inline void Fail(std::string_view source, std::string_view problem) {
    throw EngineError("Cannot decode sound '" + std::string(source) + "': " + std::string(problem));
}

}  // namespace engine::audio_headers
