#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

// Small sound files written byte by byte, so the tests need no encoder and no sample files.
namespace audio_fixtures {

inline void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(i < 8 ? static_cast<char>((value >> (8 * i)) & 0xFF) : '\0');
}

/// A PCM WAV of `frames` sample frames (a quiet 440 Hz tone). `declaredFrames` ≥ 0 writes a data
/// size that differs from what follows, as a cut-off download does.
inline std::string Wav(int frequency, int channels, int bits, std::uint32_t frames,
                       long declaredFrames = -1) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    const std::uint32_t dataBytes = frames * blockAlign;
    const std::uint32_t declared =
        declaredFrames < 0 ? dataBytes : static_cast<std::uint32_t>(declaredFrames) * blockAlign;
    std::string out = "RIFF";
    PutLittle(out, 36 + declared, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, static_cast<std::uint64_t>(channels), 2);
    PutLittle(out, static_cast<std::uint64_t>(frequency), 4);
    PutLittle(out, static_cast<std::uint64_t>(frequency) * blockAlign, 4);
    PutLittle(out, blockAlign, 2);
    PutLittle(out, static_cast<std::uint64_t>(bits), 2);
    out += "data";
    PutLittle(out, declared, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double sample = 0.1 * std::sin(2 * 3.14159265358979 * 440 * frame / frequency);
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                PutLittle(out, static_cast<std::uint64_t>(128 + std::lround(sample * 127)), 1);
            } else {
                const long value = std::lround(sample * ((1L << (bits - 1)) - 1));
                PutLittle(out, static_cast<std::uint64_t>(value), bits / 8);
            }
        }
    }
    return out;
}

/// A WAV with the given chunks after "WAVE" (each already id + size + body).
inline std::string RiffWave(std::initializer_list<std::string> chunks) {
    std::string body = "WAVE";
    for (const std::string& chunk : chunks) body += chunk;
    std::string out = "RIFF";
    PutLittle(out, body.size(), 4);
    return out + body;
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    PutLittle(out, body.size(), 4);
    return out + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

inline std::string FormatBody(int tag, int channels, int frequency, int bits) {
    const int blockAlign = channels * bits / 8;
    std::string body;
    PutLittle(body, static_cast<std::uint64_t>(tag), 2);
    PutLittle(body, static_cast<std::uint64_t>(channels), 2);
    PutLittle(body, static_cast<std::uint64_t>(frequency), 4);
    PutLittle(body, static_cast<std::uint64_t>(frequency * blockAlign), 4);
    PutLittle(body, static_cast<std::uint64_t>(blockAlign), 2);
    PutLittle(body, static_cast<std::uint64_t>(bits), 2);
    return body;
}

/// One MPEG audio frame: the 4 header bytes, then zeros (all-zero side information decodes as
/// silence). `length` is the frame size the header implies.
inline std::string MpegFrame(std::uint32_t header, std::size_t length) {
    std::string frame;
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((header >> shift) & 0xFF));
    frame.resize(length, '\0');
    return frame;
}

/// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417-byte frames of 1152 samples.
constexpr std::uint32_t kMpeg1Layer3 = 0xFFFB9044;
constexpr std::size_t kMpeg1Layer3Bytes = 417;
/// MPEG-2 layer III, 64 kbit/s, 22.05 kHz, mono: 208-byte frames of 576 samples.
constexpr std::uint32_t kMpeg2Layer3 = 0xFFF380C4;
constexpr std::size_t kMpeg2Layer3Bytes = 208;

inline std::string MpegFrames(int count, std::uint32_t header = kMpeg1Layer3,
                              std::size_t length = kMpeg1Layer3Bytes) {
    std::string out;
    for (int i = 0; i < count; ++i) out += MpegFrame(header, length);
    return out;
}

/// An ID3v2.3 tag with `size` bytes of (zero) frame data.
inline std::string Id3Tag(std::uint32_t size) {
    std::string tag = "ID3";
    tag.push_back(3);
    tag.push_back(0);
    tag.push_back(0);
    for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((size >> shift) & 0x7F));
    return tag + std::string(size, '\0');
}

/// A first frame that is an "Info" tag (as encoders write for constant bitrate files).
inline std::string MpegInfoFrame() {
    std::string frame = MpegFrame(kMpeg1Layer3, kMpeg1Layer3Bytes);
    frame.replace(4 + 32, 4, "Info");
    return frame;
}

/// One Ogg page (the checksum is left 0: header readers do not need it, decoders refuse it).
inline std::string OggPage(std::uint64_t granule, std::uint32_t sequence, const std::string& body,
                           int headerType = 0) {
    std::string page = "OggS";
    page.push_back(0);
    page.push_back(static_cast<char>(headerType));
    PutLittle(page, granule, 8);
    PutLittle(page, 0x5EED, 4);
    PutLittle(page, sequence, 4);
    PutLittle(page, 0, 4);
    std::size_t rest = body.size();
    std::string segments;
    do {
        const std::size_t lace = rest >= 255 ? 255 : rest;
        segments.push_back(static_cast<char>(lace));
        rest -= lace;
        if (lace < 255) break;
    } while (true);
    page.push_back(static_cast<char>(segments.size()));
    return page + segments + body;
}

inline std::string VorbisIdentification(int channels, int frequency) {
    std::string packet = "\x01vorbis";
    PutLittle(packet, 0, 4);
    packet.push_back(static_cast<char>(channels));
    PutLittle(packet, static_cast<std::uint64_t>(frequency), 4);
    PutLittle(packet, 0, 12);                   // bitrates
    packet.push_back(static_cast<char>(0xB8));  // block sizes
    packet.push_back(1);                        // framing
    return packet;
}

inline std::string OpusHead(int channels, int preSkip) {
    std::string packet = "OpusHead";
    packet.push_back(1);
    packet.push_back(static_cast<char>(channels));
    PutLittle(packet, static_cast<std::uint64_t>(preSkip), 2);
    PutLittle(packet, 44100, 4);
    PutLittle(packet, 0, 3);
    return packet;
}

}  // namespace audio_fixtures
