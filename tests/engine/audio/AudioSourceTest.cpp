/*
 * Runs an AudioSource against the harness's silent backend, so a clip's start, position and end
 * can be checked to the millisecond without a sound card. A test builds the harness first, because
 * objects and sources are created inside its engine, then drives frames with RunFor or Step and
 * reads the result from the source or from the backend's voices. Many checks come in pairs: one
 * stops 1 ms before the expected end and finds the source playing, the next adds that millisecond
 * and finds it finished. The later tests cover activation, the real-time pace, mixer gain, fades
 * and MPEG lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// 1 kHz sample rate: a clip of n milliseconds is exactly n sample frames long.
std::shared_ptr<const AudioClip> Clip(double seconds, std::string name = "clip") {
    // Rounding rather than truncating keeps a product that lands just under a whole number from
    // losing a frame: 0.123 s must give 123 sample frames, because the tests look for the end
    // within 1 ms.
    return AudioClip::FromBytes(
        audio_fixtures::Wav(1000, 1, 8, static_cast<std::uint32_t>(std::lround(seconds * 1000))),
        std::move(name));
}

// Gives access to voice counts and gains that AudioSource itself is not asked for here. The cast
// yields null when another backend is installed, and throwing then makes the test fail with a
// clear message instead of dereferencing null.
engine::SilentAudioBackend& Silent(engine::testing::Harness& harness) {
    auto* silent = dynamic_cast<engine::SilentAudioBackend*>(&harness.engine().audio().backend());
    if (!silent) throw std::logic_error("the harness should run on the silent backend");
    return *silent;
}

// The component is added to an active object before it has a clip, so play on awake finds nothing
// to start and the test decides when sound begins. The game object owns the source; the reference
// is good only while that object lives.
AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip = nullptr) {
    auto& source = engine::GameObject::Create("Player").AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
}

// The lengths are deliberately not all multiples of the frame. With 0.5 s at 1/60 s per frame, the
// first run covers 0.499 s, which is no whole number of frames, so the 1e-9 tolerance also needs
// RunFor to cover exactly the time asked for.
TEST(AudioSourceTest, ClipPlaysForExactlyItsLengthWhateverTheFrameLength) {
    struct Case {
        double length;
        double frame;
    };
    for (const Case entry : {Case{0.5, 1.0 / 60}, Case{1.0, 0.02}, Case{0.123, 1.0 / 30}, Case{2.0, 0.1}}) {
        SCOPED_TRACE("length " + std::to_string(entry.length) + ", frame " + std::to_string(entry.frame));
        // A new harness for each case gives it its own frame length and a backend with no voices
        // left from the case before, which the final count of zero depends on.
        engine::testing::Harness harness({}, entry.frame);
        AudioSource& source = MakeSource(Clip(entry.length));
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_DOUBLE_EQ(source.time(), 0);

        harness.RunFor(entry.length - 0.001);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), entry.length - 0.001, 1e-9);
        harness.RunFor(0.001);
        EXPECT_FALSE(source.isPlaying());
        // A clip that ends by itself rewinds: the time reads 0, not the clip's length.
        EXPECT_DOUBLE_EQ(source.time(), 0);
        EXPECT_EQ(Silent(harness).activeVoices(), 0u);
    }
}

TEST(AudioSourceTest, LoopWrapsUntilLoopIsTurnedOff) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(0.5));
    source.SetLoop(true);
    source.Play();
    harness.RunFor(1.2);
    EXPECT_TRUE(source.isPlaying());
    // 1.2 s into a 0.5 s loop is two full rounds plus 0.2 s.
    EXPECT_NEAR(source.time(), 0.2, 1e-9);

    // Turning the loop off lets the current round finish instead of cutting it. From 0.2 s,
    // another 0.299 s reaches 0.499 s, and the last millisecond ends the clip.
    source.SetLoop(false);
    harness.RunFor(0.299);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceTest, PauseHoldsThePositionAndPlayRestarts) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(1.0));
    source.Play();
    harness.RunFor(0.3);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Far longer than the clip, so a pause that let the position creep on would show up as an
    // ended source.
    harness.RunFor(10);
    EXPECT_NEAR(source.time(), 0.3, 1e-9);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Resumes from 0.3 s: 0.3 + 0.699 = 0.999 s, still 1 ms short of the end.
    harness.RunFor(0.699);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    harness.RunFor(0.4);
    source.Pause();
    source.Play();  // from the start again, not from the pause
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0);
    // The paused voice has to be replaced by the new one; if it were merely left behind, two
    // voices would be counted.
    EXPECT_EQ(Silent(harness).activeVoices(), 1u);
}

TEST(AudioSourceTest, TimeSeeksThePlayingClipOrSetsWhereTheNextPlayStarts) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(1.0));
    // With nothing playing, the time is stored for the next Play. Starting at 0.75 s, 0.249 s of
    // running gives 0.999 s.
    source.SetTime(0.75);
    EXPECT_DOUBLE_EQ(source.time(), 0.75);
    source.Play();
    harness.RunFor(0.249);
    EXPECT_NEAR(source.time(), 0.999, 1e-9);
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());

    source.Play();  // the start time was used up
    harness.RunFor(0.5);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    // During playback the same call moves the sounding voice: 0.9 + 0.099 leaves 1 ms to go.
    source.SetTime(0.9);
    harness.RunFor(0.099);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.SetTime(25);  // past the end: clamped, so it ends on the next frame
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
    harness.Step();
    EXPECT_FALSE(source.isPlaying());

    EXPECT_THROW(source.SetTime(-0.5), engine::EngineError);
    // NaN needs its own check, since every ordered comparison with it is false and a plain test
    // for negative values would let it through.
    EXPECT_THROW(source.SetTime(std::numeric_limits<double>::quiet_NaN()), engine::EngineError);
}

TEST(AudioSourceTest, StopEndsEverythingAndRewinds) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(1.0));
    source.Play();
    source.PlayOneShot(Clip(0.8, "shot"));
    // At 0.4 s both the 1 s clip and the 0.8 s one-shot are still sounding, so the zero voices
    // below come from Stop and not from either running out.
    harness.RunFor(0.4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0);
    EXPECT_EQ(Silent(harness).activeVoices(), 0u);
}

// The source starts without a clip, which shows that isPlaying also counts one-shots. The clicks
// last 0.2 s and start at 0 and 0.1 s, so one voice is left at 0.2 s and none at 0.3 s.
TEST(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource();
    const auto click = Clip(0.2, "click");
    source.PlayOneShot(click);
    harness.RunFor(0.1);
    source.PlayOneShot(click);
    EXPECT_EQ(Silent(harness).activeVoices(), 2u);
    harness.RunFor(0.1);
    EXPECT_TRUE(source.isPlaying());  // the second is still sounding
    EXPECT_EQ(Silent(harness).activeVoices(), 1u);
    harness.RunFor(0.1);
    EXPECT_FALSE(source.isPlaying());

    // A one-shot leaves the source's own clip and its time alone.
    source.SetClip(Clip(1.0, "song"));
    source.Play();
    harness.RunFor(0.5);
    source.PlayOneShot(click);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());  // pause reaches the one-shot too
    source.UnPause();
    // The click resumes with its whole 0.2 s left and ends here, while the song moves on to 0.7 s
    // and remains as the single voice.
    harness.RunFor(0.2);
    EXPECT_EQ(Silent(harness).activeVoices(), 1u);

    // Changing the clip stops it; one-shots go on.
    source.PlayOneShot(click);
    source.SetClip(Clip(1.0, "other"));
    EXPECT_EQ(Silent(harness).activeVoices(), 1u);
    EXPECT_TRUE(source.isPlaying());

    engine::LogCapture log;
    // A null one-shot is reported as a warning, not thrown. The capture has to exist before the
    // call to see it.
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("no clip", engine::LogLevel::Warning));
}

TEST(AudioSourceTest, SoundLastsOnlyWhileTheSourceIsActive) {
    engine::testing::Harness harness;
    engine::GameObject& object = engine::GameObject::Create("AudioSystem");
    // Deactivated before the component is added, so that play on awake waits for the
    // SetActive(true) further down, when the clip is already set.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Clip(1.0));

    {
        engine::LogCapture log;
        source.Play();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(log.Contains("Cannot play a disabled", engine::LogLevel::Warning));
    }

    object.SetActive(true);  // play on awake
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.5);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Silent(harness).activeVoices(), 0u);
    // Play on awake applies each time the source becomes active, not just the first time.
    // Disabling dropped the position, so the clip starts over from 0 instead of going on from 0.5
    // s.
    source.SetEnabled(true);
    EXPECT_DOUBLE_EQ(source.time(), 0);
    EXPECT_TRUE(source.isPlaying());

    source.SetPlayOnAwake(false);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.PlayOneShot(Clip(0.5));
    // Destruction takes effect during the frame, hence the Step before the voices are counted.
    // Both the clip and the one-shot must go with their source.
    engine::Destroy(object);
    harness.Step();
    EXPECT_EQ(Silent(harness).activeVoices(), 0u);
}

TEST(AudioSourceTest, KeepsRealTimePaceWhateverTheTimeScale) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(1.0));
    // At a quarter of the speed a clip tied to game time would need 4 s to finish; this one must
    // still end after 1 s.
    engine::Time::SetTimeScale(0.25);
    source.Play();
    harness.RunFor(0.999);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());

    // A stalled frame is clamped for the game clock, but the sound card did not wait.
    source.Play();
    harness.StepBy(1.5);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceTest, StartLateInAFrameCountsFromWhenItBeganToSound) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(1.0));
    harness.Step();
    // Moves the clock without running a frame. The 0.2 s passed before Play and must not count, so
    // after the next 0.1 s the position is 0.1 and not 0.3.
    harness.clock().Advance(0.2);  // the frame is 0.2 s old when the clip starts (a slow decode, say)
    source.Play();
    harness.StepBy(0.1);
    EXPECT_NEAR(source.time(), 0.1, 1e-9);
    harness.RunFor(0.899);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.001);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceTest, MixerGroupVolumeScalesTheSourceAndIsFollowedEveryFrame) {
    engine::testing::Harness harness;
    auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    mixer->ExposeParameter("MasterVolume", 0);
    // Mixer parameters are in decibels: 20 * log10(0.5) is about -6.02 dB, which is a gain of one
    // half. Master at 0 dB has gain 1, so Back ends up at 0.5 in all.
    mixer->ExposeParameter("BackVolume", 20 * std::log10(0.5f));
    mixer->AddGroup("Master", "MasterVolume");
    mixer->AddGroup("Back", "BackVolume", "Master");
    EXPECT_NEAR(mixer->GroupGain("Back"), 0.5f, 1e-6);

    AudioSource& source = MakeSource(Clip(10));
    source.SetVolume(0.5f);
    source.SetOutputAudioMixerGroup({mixer, "Back"});
    source.Play();
    source.PlayOneShot(Clip(5), 0.5f);
    auto& silent = Silent(harness);
    const auto voices = silent.voices();
    ASSERT_EQ(voices.size(), 2u);
    // Gains multiply. The clip has volume 0.5 times group 0.5 = 0.25, and the one-shot's own scale
    // of 0.5 halves that to 0.125.
    EXPECT_NEAR(silent.Gain(voices[0]), 0.25f, 1e-6);
    EXPECT_NEAR(silent.Gain(voices[1]), 0.125f, 1e-6);

    mixer->SetFloat("MasterVolume", 20 * std::log10(0.5f));
    // A change in the mixer reaches sounding voices at the next frame, so the Step is needed
    // before reading the gains.
    harness.Step();
    EXPECT_NEAR(silent.Gain(voices[0]), 0.125f, 1e-6);
    EXPECT_NEAR(silent.Gain(voices[1]), 0.0625f, 1e-6);

    mixer->SetFloat("BackVolume", -80);
    harness.Step();
    // Compared exactly: -80 dB is treated as full silence, where the plain formula would leave a
    // gain of 0.0001 for the group.
    EXPECT_EQ(silent.Gain(voices[0]), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // silenced, not stopped

    mixer->SetFloat("BackVolume", 0);
    source.SetMute(true);
    // No Step here, unlike after a mixer change: the source's own setters reach the voice at once.
    EXPECT_EQ(silent.Gain(voices[0]), 0.0f);
    source.SetMute(false);
    source.SetVolume(3);  // clamped to 1
    EXPECT_NEAR(silent.Gain(voices[0]), 0.5f, 1e-6);

    // In turn: an unknown group, a parameter that was not exposed, an unknown parent, and a group
    // name already in use.
    EXPECT_THROW(source.SetOutputAudioMixerGroup({mixer, "Voice"}), engine::EngineError);
    EXPECT_THROW(mixer->AddGroup("Voice", "VoiceVolume"), engine::EngineError);
    EXPECT_THROW(mixer->AddGroup("Voice", "", "Effects"), engine::EngineError);
    EXPECT_THROW(mixer->AddGroup("Back"), engine::EngineError);
}

TEST(AudioSourceTest, FadeVolumeReachesItsTargetOnTime) {
    engine::testing::Harness harness;
    AudioSource& source = MakeSource(Clip(10));
    source.Play();
    int completions = 0;
    source.FadeVolume(0.25f, 1.0f, [&] { ++completions; });
    harness.RunFor(0.5);
    // The fade is linear from the starting volume of 1: halfway to 0.25 is 1 - 0.75 / 2 = 0.625.
    EXPECT_NEAR(source.volume(), 0.625f, 1e-5);
    EXPECT_NEAR(Silent(harness).Gain(Silent(harness).voices().at(0)), 0.625f, 1e-5);
    harness.RunFor(0.5);
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(source.isFading());
    harness.RunFor(1);
    EXPECT_EQ(completions, 1);

    source.FadeVolume(1.0f, 1.0f, [&] { ++completions; });
    harness.RunFor(0.5);
    // Setting the volume by hand cancels the fade, and its callback is not called, so the count
    // stays at 1.
    source.SetVolume(0.1f);  // takes over from the fade
    harness.RunFor(1);
    EXPECT_FLOAT_EQ(source.volume(), 0.1f);
    EXPECT_EQ(completions, 1);
}

TEST(AudioSourceTest, MpegClipPlaysForItsFrameLength) {
    engine::testing::Harness harness({}, 0.01);
    const auto song = AudioClip::FromBytes(audio_fixtures::MpegFrames(441), "song", engine::AudioType::Mpeg);
    // 441 frames of 1152 samples at 44100 Hz make 508032 / 44100 = 11.52 s.
    ASSERT_NEAR(song->length(), 11.52, 1e-9);
    AudioSource& source = MakeSource(song);
    source.Play();
    harness.RunFor(11.51);
    EXPECT_TRUE(source.isPlaying());
    harness.RunFor(0.01);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
