/*
 * Walks the chunks of a WAV held in memory and works out its length, sample rate and channel count
 * without decoding a sample. The walk remembers the format chunk and the optional frame count of
 * the fact chunk, then returns at the first data chunk, so both count only when they come before
 * it. Malformed or unsupported input is reported through Fail with the source.
 */
#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioHeaders.h"

namespace engine::audio_headers {
namespace {

constexpr std::uint32_t kPcm = 0x0001;
constexpr std::uint32_t kMicrosoftAdpcm = 0x0002;
constexpr std::uint32_t kFloat = 0x0003;
constexpr std::uint32_t kALaw = 0x0006;
constexpr std::uint32_t kMuLaw = 0x0007;
constexpr std::uint32_t kImaAdpcm = 0x0011;
constexpr std::uint32_t kExtensible = 0xFFFE;

struct Format {
    std::uint32_t tag = 0;
    std::uint32_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
};

// The bit depth decides only for PCM and float; the compressed formats pass whatever depth the
// header gives.
bool Playable(const Format& format) {
    switch (format.tag) {
        case kPcm:
            return format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
        case kFloat:
            return format.bits == 32 || format.bits == 64;
        case kMicrosoftAdpcm:
        case kImaAdpcm:
        case kALaw:
        case kMuLaw:
            return true;
        default:
            return false;
    }
}

}  // namespace

AudioFileInfo InspectWav(std::string_view bytes, std::string_view source) {
    Format format;
    bool haveFormat = false;
    std::uint64_t factFrames = 0;
    // Chunks begin after the 12-byte RIFF/WAVE header, and a chunk is looked at only when its
    // 8-byte id and size are all there.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Little32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // Both the declared size and the bytes present are checked, so the reads below stay
            // inside the buffer.
            if (size < 16 || body + 16 > bytes.size()) Fail(source, "its WAV format chunk is truncated");
            format.tag = Little16(bytes, body);
            format.channels = Little16(bytes, body + 2);
            format.frequency = Little32(bytes, body + 4);
            format.byteRate = Little32(bytes, body + 8);
            format.blockAlign = Little16(bytes, body + 12);
            format.bits = Little16(bytes, body + 14);
            if (format.tag == kExtensible) {
                if (size < 40 || body + 40 > bytes.size()) Fail(source, "its WAV format chunk is truncated");
                format.tag = Little16(bytes, body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (id == "fact" && size >= 4 && body + 4 <= bytes.size()) {
            factFrames = Little32(bytes, body);
        } else if (id == "data") {
            if (!haveFormat) Fail(source, "its WAV data comes before any format chunk");
            if (!Playable(format)) {
                char tag[64];
                std::snprintf(tag, sizeof tag, "WAV format 0x%04X with %u-bit samples is not supported",
                              static_cast<unsigned>(format.tag), static_cast<unsigned>(format.bits));
                Fail(source, tag);
            }
            // Block size, byte rate and frequency are divisors below, so a zero must not get past
            // this point.
            if (format.channels == 0 || format.frequency == 0 || format.blockAlign == 0 ||
                format.byteRate == 0) {
                Fail(source, "its WAV format has no channels, sample rate or block size");
            }
            // A streamed or cut-off file declares more data than it holds; only what is there plays.
            const std::uint64_t available = std::min<std::uint64_t>(size, bytes.size() - body);
            AudioFileInfo info{AudioType::Wav, 0, static_cast<int>(format.frequency),
                               static_cast<int>(format.channels)};
            if (format.tag == kPcm || format.tag == kFloat || format.tag == kALaw || format.tag == kMuLaw) {
                // Integer division drops a partial last frame: 176403 bytes of 16-bit stereo (4
                // bytes a frame) count as 44100 frames, one second at 44100 Hz.
                const std::uint64_t frames = available / format.blockAlign;
                info.length = static_cast<double>(frames) / format.frequency;
            } else if (factFrames > 0) {
                // An ADPCM block packs many frames, so its size does not give a frame count; the
                // fact chunk does.
                info.length = static_cast<double>(factFrames) / format.frequency;
            } else {
                // Without a frame count the average byte rate gives an estimate.
                info.length = static_cast<double>(available) / format.byteRate;
            }
            return info;
        }
        // Chunks are padded to an even size that the size field leaves out: a body of 5 bytes
        // moves on by 6.
        at = body + size + (size & 1);
    }
    Fail(source, haveFormat ? "it is a WAV without a data chunk" : "it is a WAV without a format chunk");
}

}  // namespace engine::audio_headers
