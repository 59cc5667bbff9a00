/*
 * Runs the SDL_mixer backend on a driver that needs no sound card, first by calling it directly
 * with voice ids chosen by the test, then through the engine's AudioDevice and AudioSource. Two
 * clocks are at work. Advance moves the frame clock, which decides Position and when a voice ends,
 * while the device's own thread mixes at its own pace and feeds PlayedPosition. Tests of the first
 * can be exact; tests of the second wait for the thread and check lower bounds. Short clips are
 * decoded whole and shared, while one long song at a time can be streamed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/ArrivingBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/AudioFixtures.h"

// SDL's "dummy" audio driver mixes and discards, so the real backend runs without a sound card.
namespace {

using namespace audio_fixtures;
using engine::AudioClip;
using engine::SdlMixerAudioBackend;

// The channel count is a starting size and not a limit on voices; one test passes 2 to make the
// backend grow.
engine::SdlMixerOptions Dummy(int mixingChannels = 8) {
    engine::SdlMixerOptions options;
    options.driver = "dummy";
    options.mixingChannels = mixingChannels;
    return options;
}

std::shared_ptr<const AudioClip> Tone(double seconds, const std::string& name = "tone") {
    return AudioClip::FromBytes(Wav(44100, 2, 16, static_cast<std::uint32_t>(seconds * 44100)), name);
}

TEST(SdlMixerAudioBackendTest, PlaysPausesSeeksAndStopsVoicesOnTheFrameClock) {
    SdlMixerAudioBackend backend(Dummy());
    EXPECT_EQ(backend.driver(), "dummy");

    const auto tone = Tone(0.5);
    // The fields are the clip, the start position in seconds, whether it loops, and the gain.
    backend.Start(1, {tone, 0, false, 0.8f});
    backend.Start(2, {tone, 0.25, true, 0.3f});
    EXPECT_TRUE(backend.IsActive(1));
    EXPECT_EQ(backend.decodedClips(), 1u);  // both voices share one decoded chunk

    backend.Advance(0.2);
    EXPECT_NEAR(backend.Position(1), 0.2, 1e-6);
    EXPECT_NEAR(backend.Position(2), 0.45, 1e-6);
    backend.SetPaused(1, true);
    backend.Advance(1.0);
    EXPECT_TRUE(backend.IsPaused(1));
    EXPECT_NEAR(backend.Position(1), 0.2, 1e-6);
    EXPECT_NEAR(backend.Position(2), 0.45, 1e-6);  // 1.45 wrapped twice

    backend.Seek(1, 0.4);  // seeking while paused keeps it paused
    EXPECT_TRUE(backend.IsPaused(1));
    backend.SetPaused(1, false);
    backend.SetGain(1, 0.1f);
    // From the seek to 0.4 s this reaches 0.499 s of 0.5 s. The next 2 ms step over the end to
    // 0.501 s, so rounding cannot leave the voice just short of it.
    backend.Advance(0.099);
    EXPECT_TRUE(backend.IsActive(1));
    backend.Advance(0.002);
    EXPECT_FALSE(backend.IsActive(1));

    // Voice 2 kept looping during the last two steps: 0.45 + 0.101 wraps to 0.051 s. Without the
    // loop it has most of a round left, so it is still active until Stop.
    backend.SetLoop(2, false);
    backend.Advance(0.0499);
    EXPECT_TRUE(backend.IsActive(2));
    backend.Stop(2);
    EXPECT_FALSE(backend.IsActive(2));
    EXPECT_EQ(backend.activeVoices(), 0u);
}

TEST(SdlMixerAudioBackendTest, DecodesMpegFramesToTheLengthTheirHeadersGive) {
    SdlMixerAudioBackend backend(Dummy());
    // The ID3 tag stands before the first audio frame, so both the length calculation and the
    // decoder must get past it.
    const auto song = AudioClip::FromBytes(Id3Tag(32) + MpegFrames(200), "song", engine::AudioType::Mpeg);
    backend.Start(7, {song, 0, false, 1});
    // The decoder may drop or add a frame at the edges: within one frame (26 ms) of the header length.
    backend.Advance(song->length() - 0.03);
    EXPECT_TRUE(backend.IsActive(7));
    // From 0.03 s before the nominal end to 0.03 s after it, a little more than one MPEG frame on
    // each side.
    backend.Advance(0.06);
    EXPECT_FALSE(backend.IsActive(7));
}

TEST(SdlMixerAudioBackendTest, SongsStreamOneAtATimeAndKeepTheFrameClock) {
    SdlMixerAudioBackend backend(Dummy());
    const auto first = AudioClip::FromBytes(MpegFrames(957), "first", engine::AudioType::Mpeg);  // 25 s
    const auto second = AudioClip::FromBytes(MpegFrames(957), "second", engine::AudioType::Mpeg);
    backend.Start(1, {first, 0, false, 1});
    EXPECT_TRUE(backend.IsStreamed(1));
    // A streamed song is not decoded up front, so it adds nothing to the decoded clips.
    EXPECT_EQ(backend.decodedClips(), 0u);

    backend.Start(2, {second, 0, true, 1});  // the stream is busy: decoded whole instead
    EXPECT_FALSE(backend.IsStreamed(2));
    EXPECT_EQ(backend.decodedClips(), 1u);
    // Stopping the decoded copy leaves the stream with the first song, which the rest of the test
    // follows.
    backend.Stop(2);

    backend.Advance(10);
    backend.SetPaused(1, true);
    backend.Advance(5);
    EXPECT_NEAR(backend.Position(1), 10, 1e-9);
    // Seeking and changing the gain around a pause must not disturb the clock: the position is 20
    // s when the song resumes, so it ends after length - 20 s more.
    backend.Seek(1, 20);
    backend.SetPaused(1, false);
    backend.SetGain(1, 0.5f);
    backend.Advance(first->length() - 20 - 0.03);
    EXPECT_TRUE(backend.IsActive(1));
    backend.Advance(0.06);
    EXPECT_FALSE(backend.IsActive(1));

    backend.Start(3, {second, 12, true, 1});
    EXPECT_TRUE(backend.IsStreamed(3));  // free again once the first song ended
    // One full length of a looping song leads back to where it started, 12 s. The tolerance allows
    // for about one MPEG frame of difference in the loop length.
    backend.Advance(first->length());
    EXPECT_NEAR(backend.Position(3), 12, 0.03);
}

TEST(SdlMixerAudioBackendTest, ASongStillArrivingStreamsWithoutWaitingForItsEnd) {
    SdlMixerAudioBackend backend(Dummy());
    const std::string song = MpegFrames(957);  // 25 s
    auto arriving = std::make_shared<engine::ArrivingBytes>();
    // The total size lets the clip work out its full length while only the start is there: 957
    // frames * 1152 / 44100 is about 25 s, though the 160 frames appended next hold only about 4.2
    // s.
    arriving->SetExpectedSize(song.size());
    arriving->Append(std::string_view(song).substr(0, 160 * kMpeg1Layer3Bytes));
    const auto clip = AudioClip::FromArrivingBytes(arriving, "arriving", engine::AudioType::Mpeg);
    EXPECT_NEAR(clip->length(), 957 * 1152 / 44100.0, 0.05);

    const auto started = std::chrono::steady_clock::now();
    backend.Start(1, {clip, 0, false, 1});
    // Opening read the start only: it did not sit out the time-out waiting for the rest.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_TRUE(backend.IsStreamed(1));
    // Continues at exactly the byte where the first part stopped, so the joined data equals the
    // whole song. Finish then marks that no more will come.
    arriving->Append(std::string_view(song).substr(160 * kMpeg1Layer3Bytes));
    arriving->Finish();
    backend.Advance(3);
    EXPECT_TRUE(backend.IsActive(1));
    EXPECT_NEAR(backend.Position(1), 3, 1e-9);
    backend.Stop(1);
    EXPECT_FALSE(backend.IsActive(1));
}

/// Lets the device's own thread mix at least `frames` more sample frames; false after 10 s.
bool LetDeviceMix(const SdlMixerAudioBackend& backend, std::uint64_t frames) {
    // Relative to the count now, because the device has been mixing since the backend opened. That
    // count also rises while voices are paused, so the wait works for them too.
    const std::uint64_t target = backend.sentFrames() + frames;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend.sentFrames() < target) {
        // The time limit turns a stalled device thread into a failed assertion instead of a test
        // that hangs.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(SdlMixerAudioBackendTest, PlayedPositionCountsWhatTheMixerSentNotTheFrameClock) {
    SdlMixerAudioBackend backend(Dummy());
    const auto tone = Tone(5);
    const auto song = Tone(25, "song");  // long enough for the music stream
    backend.Start(1, {tone, 0.5, false, 1});
    backend.Start(2, {song, 3, false, 1});
    // The test needs one voice of each kind, decoded and streamed, since both are checked side by
    // side below. If the song were decoded too, the stream would go unchecked.
    ASSERT_TRUE(backend.IsStreamed(2));
    EXPECT_NEAR(backend.PlayedPosition(1), 0.5, 0.05);

    constexpr std::uint64_t kBuffers = 3 * 1024;
    ASSERT_TRUE(LetDeviceMix(backend, kBuffers));
    // The frame clock has not moved; what was sent to the device has.
    EXPECT_DOUBLE_EQ(backend.Position(1), 0.5);
    // 3 * 1024 = 3072 frames at 44100 Hz, about 0.07 s.
    const double sent = static_cast<double>(kBuffers) / 44100;
    // Only a lower bound holds, because the device thread goes on mixing between the wait and this
    // read. The 1e-9 absorbs rounding.
    EXPECT_GE(backend.PlayedPosition(1), 0.5 + sent - 1e-9);
    EXPECT_GE(backend.PlayedPosition(2), 3 + sent - 1e-9);

    backend.SetPaused(1, true);
    backend.SetPaused(2, true);
    // Read after the pause; read before it, the thread could still move the positions and the
    // exact comparisons below would fail now and then.
    const double toneHeld = backend.PlayedPosition(1), songHeld = backend.PlayedPosition(2);
    ASSERT_TRUE(LetDeviceMix(backend, kBuffers));
    EXPECT_DOUBLE_EQ(backend.PlayedPosition(1), toneHeld);
    EXPECT_DOUBLE_EQ(backend.PlayedPosition(2), songHeld);

    backend.SetPaused(2, false);
    ASSERT_TRUE(LetDeviceMix(backend, kBuffers));
    EXPECT_GE(backend.PlayedPosition(2), songHeld + sent - 1e-9);
    backend.Seek(2, 10);  // a new start counts from the new place
    EXPECT_NEAR(backend.PlayedPosition(2), 10, 0.05);
    backend.Stop(2);
    EXPECT_EQ(backend.PlayedPosition(2), 0);
}

TEST(SdlMixerAudioBackendTest, UndecodableClipRaisesNamingIt) {
    SdlMixerAudioBackend backend(Dummy());
    // Headers that read well (so the clip exists) over a body that no decoder accepts.
    const auto broken = AudioClip::FromBytes(
        OggPage(0, 0, VorbisIdentification(2, 44100), 2) + OggPage(4410, 1, "x"), "Audio/Plot/broken");
    // The error has to name the clip, so that whoever reads it knows which asset to look at.
    try {
        backend.Start(1, {broken, 0, false, 1});
        FAIL() << "a broken Ogg stream was decoded";
    } catch (const engine::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("Audio/Plot/broken"), std::string::npos) << error.what();
    }
    // A failed start leaves nothing behind: no voice under that id and no entry among the decoded
    // clips.
    EXPECT_FALSE(backend.IsActive(1));
    EXPECT_EQ(backend.decodedClips(), 0u);
}

TEST(SdlMixerAudioBackendTest, AddsMixingChannelsWhenAllAreBusy) {
    SdlMixerAudioBackend backend(Dummy(2));
    const auto tone = Tone(0.3);
    for (engine::VoiceId voice = 1; voice <= 5; ++voice) backend.Start(voice, {tone, 0, false, 1});
    // At least 5 and not exactly 5, as the backend may add channels in larger steps than it needs.
    EXPECT_GE(backend.mixingChannels(), 5);
    EXPECT_EQ(backend.activeVoices(), 5u);
}

TEST(SdlMixerAudioBackendTest, EngineOpensItAndSourcesPlayThroughIt) {
    engine::testing::Harness harness;
    engine::AudioDevice& device = harness.engine().audio();
    // Swaps the harness's backend before any source exists. An assertion, because the rest would
    // prove nothing about SDL_mixer if the output had not opened.
    ASSERT_TRUE(device.OpenSystemOutput(Dummy()));
    EXPECT_EQ(device.backend().name(), "SDL_mixer");

    auto& source = engine::GameObject::Create("Audio_Back").AddComponent<engine::AudioSource>();
    source.SetClip(Tone(0.25));
    source.Play();
    source.PlayOneShot(Tone(0.1, "click"));
    harness.RunFor(0.249);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    // Four rounds of the 0.25 s clip, so the source can only be playing still because it loops.
    harness.RunFor(1);
    EXPECT_TRUE(source.isPlaying());
    engine::Destroy(source.gameObject());
    harness.Step();
    EXPECT_EQ(device.backend().activeVoices(), 0u);
}

TEST(SdlMixerAudioBackendTest, FallsBackToSilenceWhenNoOutputOpens) {
    engine::testing::Harness harness;
    engine::LogCapture log;
    engine::SdlMixerOptions options;
    // A driver that does not exist makes opening fail. The call reports this by returning false
    // and logging a warning, so a game without sound output can go on.
    options.driver = "no-such-driver";
    EXPECT_FALSE(harness.engine().audio().OpenSystemOutput(options));
    EXPECT_EQ(harness.engine().audio().backend().name(), "silent");
    EXPECT_TRUE(log.Contains("stay silent", engine::LogLevel::Warning));

    auto& source = engine::GameObject::Create("Player").AddComponent<engine::AudioSource>();
    source.SetClip(Tone(0.1));
    source.Play();
    // The silent backend still keeps time: the 0.1 s clip ends when it should, so game logic
    // waiting for a sound is not stuck.
    harness.RunFor(0.1);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
