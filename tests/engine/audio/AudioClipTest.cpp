/*
 * Checks how sound clips are built from memory, from a file path and from a resource path, using
 * small generated sounds. Each test gets its own temporary folder, which the fixture empties
 * before the test and deletes after it. Successful loads are judged by name, type and length.
 * Failed loads are judged by the exception type and by whether the message names the source, so a
 * bad sound can be traced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace {

using namespace audio_fixtures;
using engine::AudioClip;
using engine::AudioType;

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running at the same time out of each
        // other's folders.
        m_folder = std::filesystem::temp_directory_path() /
                   ("velkie-audio-clip-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files under the same name, and they could
        // satisfy a lookup that should fail.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Creates missing parent folders first, since opening an output stream does not. The stream is
    // a temporary, so it is flushed and closed at the end of its statement, and the file is
    // complete when the path is returned.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) {
        const std::filesystem::path file = m_folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path m_folder;
};

TEST_F(AudioClipTest, FromBytesKnowsLengthAndSharesItsBytes) {
    const auto wav = AudioClip::FromBytes(Wav(16000, 1, 16, 8000), "answer", AudioType::Wav);
    EXPECT_EQ(wav->name(), "answer");
    EXPECT_EQ(wav->type(), AudioType::Wav);
    EXPECT_DOUBLE_EQ(wav->length(), 0.5);
    EXPECT_EQ(wav->frequency(), 16000);

    // The length counts only the frames, not the 64-byte tag: 100 frames of 1152 samples at 44100
    // Hz, about 2.61 s.
    const auto mp3 = AudioClip::FromBytes(Id3Tag(64) + MpegFrames(100), "song.mp3", AudioType::Mpeg);
    EXPECT_EQ(mp3->type(), AudioType::Mpeg);
    EXPECT_NEAR(mp3->length(), 100 * 1152.0 / 44100, 1e-12);

    // Comparing addresses rather than contents shows that a copied clip refers to the same buffer
    // instead of duplicating the audio.
    const AudioClip copy = *mp3;
    EXPECT_EQ(&copy.bytes(), &mp3->bytes());
}

TEST_F(AudioClipTest, WrongDeclaredTypeOrUndecodableBytesNameTheSource) {
    try {
        AudioClip::FromBytes(Wav(8000, 1, 16, 10), "https://music.example/song/42", AudioType::Mpeg);
        FAIL() << "a WAV was taken for MPEG audio";
    } catch (const engine::EngineError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot decode sound 'https://music.example/song/42' as MPEG: it is WAV audio");
    }
    try {
        AudioClip::FromBytes("{\"code\":404}", "https://music.example/song/43");
        FAIL() << "JSON was taken for audio";
    } catch (const engine::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("https://music.example/song/43"), std::string::npos);
    }
}

TEST_F(AudioClipTest, FromFileReadsLocalSoundsAndRejectsMissingOrDamagedOnes) {
    // The clip's name is the file name without folder or extension, and the space in it is kept.
    const auto voice =
        AudioClip::FromFile(Write("Static/Audio/Plot/line 1.mp3", MpegFrames(50)), AudioType::Mpeg);
    EXPECT_EQ(voice->name(), "line 1");
    EXPECT_NEAR(voice->length(), 50 * 1152.0 / 44100, 1e-12);

    EXPECT_THROW(AudioClip::FromFile(m_folder / "Static/Audio/Plot/none.mp3"), engine::NotFoundError);
    EXPECT_THROW(AudioClip::FromFile(m_folder / "Static"), engine::NotFoundError);  // a folder

    // The explicit length 12 is needed because the literal holds zero bytes, which would otherwise
    // end the string after five characters. The RIFF size of 4 covers just "WAVE", so the header
    // is well formed but no chunk follows.
    const auto broken = Write("audio/broken.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
    try {
        AudioClip::FromFile(broken, AudioType::Wav);
        FAIL() << "a WAV without chunks was accepted";
    } catch (const engine::NotFoundError&) {
        // Handlers are tried in order, so this case comes before the general one to keep "missing"
        // apart from "present but damaged".
        FAIL() << "the file exists";
    } catch (const engine::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find(broken.string()), std::string::npos) << error.what();
    }
}

TEST_F(AudioClipTest, FromResourceLoadsByPathThroughTheCache) {
    Write("Audio/Effict/click.wav", Wav(8000, 1, 8, 800));
    Write("Audio/Plot/broken.ogg", "OggS");
    engine::testing::Harness harness({m_folder});

    const auto click = AudioClip::FromResource("Audio/Effict/click");
    EXPECT_EQ(click->name(), "click");
    EXPECT_DOUBLE_EQ(click->length(), 0.1);
    // Pointer equality: a second request, and one made directly through the engine's resources,
    // both give the clip already loaded.
    EXPECT_EQ(AudioClip::FromResource("Audio/Effict/click"), click);
    EXPECT_EQ(harness.engine().resources().Load<AudioClip>("Audio/Effict/click"), click);

    EXPECT_THROW(AudioClip::FromResource("Audio/Effict/none"), engine::NotFoundError);
    // The request has no extension, yet the message must contain "broken.ogg", the file that was
    // actually found.
    try {
        AudioClip::FromResource("Audio/Plot/broken");
        FAIL() << "a broken Ogg file was accepted";
    } catch (const engine::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("broken.ogg"), std::string::npos) << error.what();
    }
}

}  // namespace
