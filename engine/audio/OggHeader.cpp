#include "engine/audio/AudioHeaders.h"

// An Ogg stream is a chain of pages; each page header carries the granule position (the
// sample count reached at its end), so the length is the last page's granule over the rate
// that the codec's first packet declares.
namespace engine::audio_headers {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

struct Page {
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t bodyStart = 0;
    std::size_t end = 0;
};

bool ReadPage(std::string_view bytes, std::size_t at, Page& page) {
    if (at + kPageHeader > bytes.size() || bytes.substr(at, 4) != "OggS") return false;
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + kPageHeader + segments > bytes.size()) return false;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i)
        bodySize += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
    page.granule = Little64(bytes, at + 6);
    page.serial = Little32(bytes, at + 14);
    page.bodyStart = at + kPageHeader + segments;
    page.end = page.bodyStart + bodySize;
    return page.end <= bytes.size();
}

}  // namespace

AudioFileInfo InspectOgg(std::string_view bytes, std::string_view source) {
    Page first;
    if (!ReadPage(bytes, 0, first)) Fail(source, "its first Ogg page is truncated");
    const std::string_view packet = bytes.substr(first.bodyStart, first.end - first.bodyStart);

    AudioFileInfo info{AudioType::OggVorbis, 0, 0, 0};
    std::uint64_t preSkip = 0;
    std::uint64_t granuleRate = 0;
    if (packet.size() >= 16 && packet.starts_with("\x01vorbis")) {
        info.channels = static_cast<unsigned char>(packet[11]);
        info.frequency = static_cast<int>(Little32(packet, 12));
        granuleRate = static_cast<std::uint64_t>(info.frequency);
    } else if (packet.size() >= 16 && packet.starts_with("OpusHead")) {
        // Opus granules always count at 48 kHz, whatever rate the source had.
        info.channels = static_cast<unsigned char>(packet[9]);
        preSkip = Little16(packet, 10);
        info.frequency = 48000;
        granuleRate = 48000;
    } else {
        Fail(source, "it is an Ogg stream of neither Vorbis nor Opus audio");
    }
    if (info.channels == 0 || granuleRate == 0)
        Fail(source, "its Ogg header declares no channels or sample rate");

    std::uint64_t lastGranule = 0;
    Page page;
    for (std::size_t at = 0; ReadPage(bytes, at, page); at = page.end) {
        if (page.serial == first.serial && page.granule != kNoGranule) lastGranule = page.granule;
    }
    info.length = lastGranule > preSkip ? static_cast<double>(lastGranule - preSkip) / granuleRate : 0;
    return info;
}

}  // namespace engine::audio_headers
