/*
 * Builds a complete WAV file in memory and writes it to disk as a separate step. Both EncodeWav
 * overloads go through Encode, which checks each sample as it converts it, so a sound that would
 * clip raises before there are any bytes to write.
 */
#include "tools/synth/WavFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "tools/synth/SynthError.h"

namespace synth {
namespace {

// Shifting out the low byte first gives the little-endian order WAV needs, whatever the host's own
// order.
void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::int16_t Quantize(float sample, std::size_t index) {
    // Comparisons with NaN are false, so the negated form catches it where `> 1.0f` would let it
    // through.
    if (!(std::fabs(sample) <= 1.0f)) {
        throw SynthError("Sample " + std::to_string(index) + " is " + std::to_string(sample) +
                         ": the sound would clip; lower its level");
    }
    // Scaling by 32767 lets both ends fit in 16 bits: 1 becomes 32767 and -1 becomes -32767.
    return static_cast<std::int16_t>(std::lround(sample * 32767.0f));
}

std::string Encode(const std::vector<const Sound*>& channels) {
    const Sound& first = *channels.front();
    for (const Sound* channel : channels) {
        if (channel->sampleRate() != first.sampleRate() || channel->size() != first.size()) {
            throw SynthError("The channels of a WAV file need the same rate and length");
        }
    }
    const std::uint32_t channelCount = static_cast<std::uint32_t>(channels.size());
    const std::uint32_t rate = static_cast<std::uint32_t>(first.sampleRate());
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(first.size()) * channelCount * 2;
    // The RIFF size field has 32 bits and must hold 36 + dataBytes. The count is kept in 64 bits
    // so that it can't wrap before this test.
    if (dataBytes > 0xFFFFFFFFull - 36) throw SynthError("The sound is too long for a WAV file");

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The 44 header bytes less the 8 taken by "RIFF" and this field.
    Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channelCount);
    Put32(out, rate);
    // Bytes per second, 88200 for mono at 44100 Hz; the next field is the bytes per frame, 2 for
    // mono and 4 for stereo.
    Put32(out, rate * channelCount * 2);
    Put16(out, channelCount * 2);
    Put16(out, 16);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(dataBytes));
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (const Sound* channel : channels) {
            // Samples are interleaved, frame i of each channel before frame i + 1. The cast keeps
            // the two's complement bits, so -2 is stored as 0xFFFE.
            Put16(out, static_cast<std::uint16_t>(Quantize(channel->samples()[i], i)));
        }
    }
    return out;
}

}  // namespace

std::string EncodeWav(const Sound& sound) { return Encode({&sound}); }

std::string EncodeWav(const Sound& left, const Sound& right) { return Encode({&left, &right}); }

void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
    try {
        // The namespace qualifier is needed, as the plain name would call this function again.
        engine::WriteFileAtomically(file, bytes);
    } catch (const engine::EngineError& error) {
        throw SynthError(error.what());
    }
}

}  // namespace synth
