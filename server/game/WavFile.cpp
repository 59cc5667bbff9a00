#include "server/game/WavFile.h"

#include <string_view>

namespace server {
namespace {

// Writes at fixed places of a buffer sized once (g++ 12 at -O3 mistakes growing inserts here for
// overflows).
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : m_out(out) {}
    void Tag(std::string_view tag) {
        for (const char c : tag) m_out[m_at++] = static_cast<std::uint8_t>(c);
    }
    void LittleEndian(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) m_out[m_at++] = static_cast<std::uint8_t>(value >> (8 * i));
    }

private:
    std::vector<std::uint8_t>& m_out;
    std::size_t m_at = 0;
};

}  // namespace

std::vector<std::uint8_t> MakeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    Writer writer(out);
    writer.Tag("RIFF");
    writer.LittleEndian(36 + dataBytes, 4);
    writer.Tag("WAVEfmt ");
    writer.LittleEndian(16, 4);  // size of the format chunk
    writer.LittleEndian(1, 2);   // PCM
    writer.LittleEndian(1, 2);   // mono
    writer.LittleEndian(static_cast<std::uint32_t>(sampleRate), 4);
    writer.LittleEndian(static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
    writer.LittleEndian(2, 2);                                           // bytes per frame
    writer.LittleEndian(16, 2);                                          // bits per sample
    writer.Tag("data");
    writer.LittleEndian(dataBytes, 4);
    for (const std::int16_t sample : samples) writer.LittleEndian(static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace server
