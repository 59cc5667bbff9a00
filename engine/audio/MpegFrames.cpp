#include <array>
#include <optional>

#include "engine/audio/AudioHeaders.h"

// MPEG-1/2/2.5 audio (layers I–III) has no length field: the length is the number of
// frames times the samples each frame holds, so the frame headers are walked one by one.
namespace engine::audio_headers {
namespace {

struct FrameHeader {
    int version = 0;  // 1, 2, or 25 for MPEG-2.5
    int layer = 0;
    int frequency = 0;
    int channels = 0;
    int samples = 0;
    std::size_t length = 0;  // bytes, header included
    std::size_t sideInfo = 0;
};

constexpr std::array<std::array<int, 16>, 5> kBitrates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2/2.5 layers II, III
}};

std::optional<FrameHeader> ReadHeader(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    const auto b2 = static_cast<unsigned char>(bytes[at + 2]);
    const auto b3 = static_cast<unsigned char>(bytes[at + 3]);
    if (b0 != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b1 >> 3) & 3;
    const int layerBits = (b1 >> 1) & 3;
    const int bitrateIndex = b2 >> 4;
    const int frequencyIndex = (b2 >> 2) & 3;
    // Reserved values, and the free bitrate (which needs a decoder to find frame ends).
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        frequencyIndex == 3) {
        return std::nullopt;
    }
    if ((b3 & 3) == 2) return std::nullopt;  // reserved emphasis

    FrameHeader header;
    header.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    header.layer = 4 - layerBits;
    constexpr int kFrequencies[3] = {44100, 48000, 32000};
    header.frequency = kFrequencies[frequencyIndex] / (header.version == 1 ? 1 : header.version == 2 ? 2 : 4);
    header.channels = (b3 >> 6) == 3 ? 1 : 2;
    const int table = header.version == 1 ? header.layer - 1 : header.layer == 1 ? 3 : 4;
    const long bitrate = kBitrates[table][bitrateIndex] * 1000L;
    const int padding = (b2 >> 1) & 1;
    if (header.layer == 1) {
        header.samples = 384;
        header.length = static_cast<std::size_t>((12 * bitrate / header.frequency + padding) * 4);
    } else if (header.layer == 2 || header.version == 1) {
        header.samples = 1152;
        header.length = static_cast<std::size_t>(144 * bitrate / header.frequency + padding);
    } else {
        header.samples = 576;
        header.length = static_cast<std::size_t>(72 * bitrate / header.frequency + padding);
    }
    if (header.layer == 3) {
        if (header.version == 1) {
            header.sideInfo = header.channels == 1 ? 17 : 32;
        } else {
            header.sideInfo = header.channels == 1 ? 9 : 17;
        }
    }
    return header;
}

bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.frequency == b.frequency;
}

// A sync word can occur by chance inside other data: a header counts only when the
// frame after it starts with a matching header too, or the data ends right there.
bool Confirmed(std::string_view bytes, std::size_t at, const FrameHeader& header) {
    const std::size_t next = at + header.length;
    if (next > bytes.size()) return false;
    if (bytes.size() - next < 4) return true;
    const auto following = ReadHeader(bytes, next);
    if (following) return SameStream(header, *following);
    const std::string_view rest = bytes.substr(next);
    return rest.starts_with("TAG") || rest.starts_with("APETAGEX") || rest.starts_with("ID3") ||
           rest.starts_with("LYRICS");
}

std::size_t SkipId3v2(std::string_view bytes, std::size_t at) {
    while (at + 10 <= bytes.size() && bytes.substr(at, 3) == "ID3") {
        std::size_t size = 0;
        for (std::size_t i = 6; i < 10; ++i)
            size = size << 7 | (static_cast<unsigned char>(bytes[at + i]) & 0x7F);
        const bool footer = (static_cast<unsigned char>(bytes[at + 5]) & 0x10) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// The first frame of many files is a "Xing"/"Info" or "VBRI" tag frame: it carries no sound.
bool IsTagFrame(std::string_view bytes, std::size_t at, const FrameHeader& header) {
    if (header.layer != 3) return false;
    const std::string_view frame = bytes.substr(at, header.length);
    const std::size_t xing = 4 + header.sideInfo;
    if (frame.size() >= xing + 4) {
        const std::string_view id = frame.substr(xing, 4);
        if (id == "Xing" || id == "Info") return true;
    }
    return frame.size() >= 40 && frame.substr(36, 4) == "VBRI";
}

std::optional<std::size_t> FindFrame(std::string_view bytes, std::size_t from) {
    for (std::size_t at = from; at + 4 <= bytes.size(); ++at) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) continue;
        const auto header = ReadHeader(bytes, at);
        if (header && Confirmed(bytes, at, *header)) return at;
    }
    return std::nullopt;
}

}  // namespace

AudioFileInfo InspectMpeg(std::string_view bytes, std::string_view source) {
    const std::size_t start = SkipId3v2(bytes, 0);
    const auto first = FindFrame(bytes, start);
    if (!first) Fail(source, "it holds no MPEG audio frames");
    const FrameHeader stream = *ReadHeader(bytes, *first);

    std::uint64_t samples = 0;
    std::size_t at = *first;
    if (IsTagFrame(bytes, at, stream)) at += stream.length;
    while (at + 4 <= bytes.size()) {
        const auto header = ReadHeader(bytes, at);
        if (header && SameStream(stream, *header)) {
            if (at + header->length > bytes.size()) break;  // a cut-off last frame does not play
            samples += static_cast<std::uint64_t>(header->samples);
            at += header->length;
            continue;
        }
        const std::string_view rest = bytes.substr(at);
        if (rest.starts_with("TAG") || rest.starts_with("APETAGEX") || rest.starts_with("LYRICS")) break;
        // Damage or an embedded tag mid-stream: decoders skip to the next real frame, so do we.
        std::size_t resume = SkipId3v2(bytes, at);
        if (resume == at) ++resume;
        const auto next = FindFrame(bytes, resume);
        if (!next) break;
        at = *next;
    }
    if (samples == 0) Fail(source, "it holds no complete MPEG audio frames");
    return AudioFileInfo{AudioType::Mpeg, static_cast<double>(samples) / stream.frequency, stream.frequency,
                         stream.channels};
}

}  // namespace engine::audio_headers
