/*
 * Checks that type, length, sample rate and channel count can be read from the bytes of WAV, MPEG
 * and Ogg sounds. Both tests run over tables: one of sounds with known results, one of damaged or
 * foreign input with the error text expected. Sounds are assembled from fixture helpers, so each
 * expected length follows from the frame counts, sizes or granules in its row. The row's label
 * also serves as the source name given to the inspector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Errors.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace {

using namespace audio_fixtures;
using engine::AudioType;

// One sound and what its headers should yield; length is in seconds, frequency in Hz.
struct LengthCase {
    std::string label;
    std::string bytes;
    AudioType type;
    double length;
    int frequency;
    int channels;
};

// WAV lengths are frames over rate, such as 12000 / 8000 = 1.5 s. The cut-off row declares 8000
// frames but carries 4000, so 0.5 s is expected. In the LIST row the 7-byte body gets a padding
// byte that must be skipped to reach "fmt "; its 500 data bytes are 250 two-byte frames, 0.25 s at
// 1000 Hz.
std::vector<LengthCase> LengthCases() {
    // Header type 2 marks the first page of an Ogg stream, and granule 0 means no samples are
    // complete yet.
    const std::string vorbisHead = OggPage(0, 0, VorbisIdentification(2, 44100), 2);
    // MPEG rows count whole audio frames: tags, the Info frame, 77 stray bytes and a frame cut to
    // 200 bytes add nothing. Ogg rows take the last page's granule: 66150 / 44100 = 1.5 s for
    // Vorbis, and (48312 - 312) / 48000 = 1 s for Opus, whose rate is reported as 48000 although
    // its header carries 44100.
    return {
        {"wav 16-bit mono", Wav(8000, 1, 16, 12000), AudioType::Wav, 1.5, 8000, 1},
        {"wav 8-bit stereo", Wav(22050, 2, 8, 11025), AudioType::Wav, 0.5, 22050, 2},
        {"wav 24-bit, odd frame count", Wav(48000, 2, 24, 4801), AudioType::Wav, 4801.0 / 48000, 48000, 2},
        {"wav cut off: only the bytes present count", Wav(8000, 1, 16, 4000, 8000), AudioType::Wav, 0.5, 8000,
         1},
        {"wav with a list chunk before fmt",
         RiffWave({Chunk("LIST", "INFOabc"), Chunk("fmt ", FormatBody(1, 1, 1000, 16)),
                   Chunk("data", std::string(500, '\0'))}),
         AudioType::Wav, 0.25, 1000, 1},
        {"wav extensible float",
         RiffWave({Chunk("fmt ", FormatBody(0xFFFE, 1, 1000, 32) +
                                     std::string("\x16\0\x20\0\0\0\0\0\x03\0", 10) + std::string(14, '\0')),
                   Chunk("data", std::string(4000, '\0'))}),
         AudioType::Wav, 1.0, 1000, 1},
        {"mpeg-1 layer III", MpegFrames(38), AudioType::Mpeg, 38 * 1152.0 / 44100, 44100, 2},
        {"mpeg-2 layer III mono", MpegFrames(10, kMpeg2Layer3, kMpeg2Layer3Bytes), AudioType::Mpeg,
         10 * 576.0 / 22050, 22050, 1},
        {"mpeg after an ID3v2 tag, Info frame not counted", Id3Tag(300) + MpegInfoFrame() + MpegFrames(20),
         AudioType::Mpeg, 20 * 1152.0 / 44100, 44100, 2},
        {"mpeg with an ID3v1 tag at the end", MpegFrames(5) + "TAG" + std::string(125, ' '), AudioType::Mpeg,
         5 * 1152.0 / 44100, 44100, 2},
        {"mpeg with damage between frames", MpegFrames(4) + std::string(77, '\x55') + MpegFrames(6),
         AudioType::Mpeg, 10 * 1152.0 / 44100, 44100, 2},
        {"mpeg with a cut-off last frame", MpegFrames(7) + MpegFrame(kMpeg1Layer3, 417).substr(0, 200),
         AudioType::Mpeg, 7 * 1152.0 / 44100, 44100, 2},
        {"ogg vorbis",
         vorbisHead + OggPage(0, 1, "setup") + OggPage(44100, 2, "a") + OggPage(66150, 3, "b", 4),
         AudioType::OggVorbis, 1.5, 44100, 2},
        {"ogg opus: 48 kHz granules less the pre-skip",
         OggPage(0, 0, OpusHead(1, 312), 2) + OggPage(48000 + 312, 1, "a", 4), AudioType::OggVorbis, 1.0,
         48000, 1},
    };
}

TEST(AudioFileInfoTest, LengthAndFormatFromHeaders) {
    for (const LengthCase& entry : LengthCases()) {
        SCOPED_TRACE(entry.label);
        const engine::AudioFileInfo info = engine::InspectAudio(entry.bytes, entry.label);
        EXPECT_EQ(info.type, entry.type);
        EXPECT_NEAR(info.length, entry.length, 1e-12);
        EXPECT_EQ(info.frequency, entry.frequency);
        EXPECT_EQ(info.channels, entry.channels);
    }
}

// The problem field is a fragment that must appear in the error message, not the whole text.
struct BadCase {
    std::string label;
    std::string bytes;
    std::string problem;
};

TEST(AudioFileInfoTest, DamagedOrForeignBytesRaiseNamingTheSource) {
    // Literals with embedded zero bytes pass a length so that the bytes after the zero are kept.
    // The sync word row has a valid frame header but 8 bytes in all, far short of the 417 it
    // implies. "\x7F" is split from "FLAC" because a hex escape would otherwise take in the F.
    const std::vector<BadCase> cases = {
        {"empty", "", "empty"},
        {"text", "<html>Not Found</html>", "not WAV, MPEG or Ogg"},
        {"wav without data", RiffWave({Chunk("fmt ", FormatBody(1, 1, 8000, 16))}), "without a data chunk"},
        {"wav without format", RiffWave({Chunk("data", "abcd")}), "before any format chunk"},
        {"wav truncated format", RiffWave({std::string("fmt \x10\0\0\0\x01\0", 10)}),
         "format chunk is truncated"},
        {"wav 12-bit", RiffWave({Chunk("fmt ", FormatBody(1, 1, 8000, 12)), Chunk("data", "ab")}), "0x0001"},
        {"wav mp3 inside", RiffWave({Chunk("fmt ", FormatBody(0x55, 1, 8000, 0)), Chunk("data", "ab")}),
         "0x0055"},
        {"wav no sample rate", RiffWave({Chunk("fmt ", FormatBody(1, 1, 0, 16)), Chunk("data", "ab")}),
         "no channels, sample rate"},
        {"mpeg sync word only", std::string("\xFF\xFB\x90\x44", 4) + "rest", "no MPEG audio frames"},
        {"id3 tag and nothing else", Id3Tag(20), "no MPEG audio frames"},
        {"ogg truncated", "OggS\0\0", "first Ogg page is truncated"},
        {"ogg flac",
         OggPage(0, 0,
                 "\x7F"
                 "FLAC"),
         "neither Vorbis nor Opus"},
    };
    for (const BadCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        try {
            engine::InspectAudio(entry.bytes, "downloads/" + entry.label);
            // Unlike FAIL, this records the failure without leaving the function, so the remaining
            // rows still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::EngineError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("downloads/" + entry.label), std::string::npos) << message;
            EXPECT_NE(message.find(entry.problem), std::string::npos) << message;
        }
    }
}

}  // namespace
