// The game clock against the song: it must follow the song through pauses, and a pause must never
// end the game by itself. The spawn error is the figure the rhythm depends on: how far the song
// had played when a food showed, against the 1.3 s before its beat it should show at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "tests/game/musicgame/MusicGameFixture.h"

namespace ScenesScripts::MusicGame {
namespace {

class MusicGameClockTest : public ::testing::Test, protected musicgame_test::MusicGameFixture {
protected:
    void Pause() {
        pointer.Click("MainCanvas/Button_Back");
        ASSERT_TRUE(Open("PauseCanvas"));
        harness.RunFor(0.3);
    }
    void Continue() {
        pointer.Click("PauseCanvas/Popup/Button_Continue");
        ASSERT_TRUE(harness.RunUntil([] { return !Open("PauseCanvas"); }, 1));
    }
    double Drift() { return std::abs(Manager().TotalSeconds - Song().playedTime()); }
};

TEST_F(MusicGameClockTest, AfterEveryResumeTheClockFollowsTheSongsPlayedPosition) {
    WriteSong("1", 40, "[]");
    Enter();
    Play("1");
    for (int pause = 0; pause < 5; ++pause) {
        // Mid-step: the step under way would carry the clock on while the song holds.
        harness.RunFor(2.5 + 0.15 * pause);
        Pause();
        harness.RunFor(1.5);
        const double heldAt = Song().playedTime();
        Continue();
        EXPECT_LE(Drift(), harness.frameSeconds() + 1e-9) << "after pause " << pause + 1;
        EXPECT_GE(Song().playedTime(), heldAt);
    }
    harness.RunFor(5);
    EXPECT_LE(Drift(), harness.frameSeconds() + 1e-9);
}

TEST_F(MusicGameClockTest, OverAWholeSongWithFivePausesTheClockStaysWithinAFrameOfTheSong) {
    // A beat every 0.4 s, on both sides, for the whole song.
    std::string beats = "[";
    for (int i = 0; i < 70; ++i)
        beats += (i ? "," : "") + std::string(R"({"seconds": )") + std::to_string(1.5 + 0.4 * i) +
                 R"(, "direction": )" + std::to_string(1 + i % 2) + "}";
    WriteSong("1", 32, beats + "]");
    Enter();
    Play("1");

    std::deque<MusicBeat> waiting = MusicGameManager::Beats;
    // The spawn error: how far the song had played past a food's time (1.3 s before its beat) when
    // the food showed. A food can show only on a frame, and the spawner reads the clock before the
    // frame's clock step moves it, so a true clock gives errors from one frame up to two.
    double worstEarly = 1, worstLate = 0;
    // The clock as the spawner read it, against the song in that frame.
    double worstClockLag = 0, worstClockLead = 0;
    double clockSeen = Manager().TotalSeconds;
    bool wasPlaying = true;
    int shown = 0;
    startup_test::AddProbe([&] {
        const double song = Song().playedTime();
        while (waiting.size() > MusicGameManager::Beats.size()) {
            const double error = song + 1.3 - waiting.front().seconds;
            worstLate = std::max(worstLate, error);
            worstEarly = std::min(worstEarly, error);
            waiting.pop_front();
            ++shown;
        }
        // (In the frame of a resume the spawner reads the clock as the resume set it.)
        const bool playing = MusicGameManager::IsPlaying && Song().isPlaying();
        if (playing && wasPlaying) {
            worstClockLag = std::max(worstClockLag, song - clockSeen);
            worstClockLead = std::max(worstClockLead, clockSeen - song);
        }
        wasPlaying = playing;
        clockSeen = Manager().TotalSeconds;
    });
    const double pauses[] = {3.3, 8.75, 14.2, 19.6, 25.05};
    std::size_t nextPause = 0;
    while (!Open("OverCanvas")) {
        ASSERT_LT(harness.clock().Now(), 120) << "the game did not end";
        if (nextPause < std::size(pauses) && Song().playedTime() >= pauses[nextPause]) {
            Pause();
            harness.RunFor(0.9 + 0.1 * nextPause);
            Continue();
            ++nextPause;
        } else {
            harness.Step();
        }
    }
    EXPECT_EQ(shown, 70);
    EXPECT_EQ(nextPause, std::size(pauses));
    const double frame = harness.frameSeconds();
    std::printf(
        "spawn error over the song with 5 pauses: %.2f … %.2f ms late; the clock the spawner read lagged "
        "the song by up to %.2f ms and led it by up to %.2f ms (one frame %.2f ms)\n",
        worstEarly * 1000, worstLate * 1000, worstClockLag * 1000, worstClockLead * 1000, frame * 1000);
    RecordProperty("spawn_error_most_ms", std::to_string(worstLate * 1000));
    RecordProperty("clock_lag_most_ms", std::to_string(worstClockLag * 1000));
    EXPECT_LE(worstClockLag, frame + 1e-9);
    EXPECT_LE(worstClockLead, 1e-9);
    EXPECT_GE(worstEarly, -1e-9) << "a food showed before its time";
    EXPECT_LE(worstLate, 2 * frame + 1e-9);
}

TEST_F(MusicGameClockTest, PausingAfterTheLastBeatKeepsTheGameUntilThePlayerContinuesOrEndsIt) {
    WriteSong("1", 6, R"([{"seconds": 1.3, "direction": 1}])");
    Enter();
    Play("1");
    ASSERT_TRUE(MusicGameManager::Beats.empty());
    harness.RunFor(1);
    Pause();
    harness.RunFor(10);
    EXPECT_FALSE(Open("OverCanvas"));
    EXPECT_TRUE(Open("PauseCanvas"));
    Continue();
    harness.RunFor(4);
    EXPECT_FALSE(Open("OverCanvas"));
    EXPECT_TRUE(harness.RunUntil([] { return Open("OverCanvas"); }, 1.5));

    // Ending from the pause panel ends it at once.
    harness.RunFor(0.5);
    pointer.Click("OverCanvas/Popup/Button_Close");
    harness.RunFor(1);
    Play("1");
    harness.RunFor(1);
    Pause();
    pointer.Click("PauseCanvas/Popup/Button_Retry");
    EXPECT_TRUE(harness.RunUntil([] { return Open("OverCanvas"); }, 0.4));
}

TEST_F(MusicGameClockTest, OnARealOutputAResumedClockTakesWhatTheDeviceWasSentNotTheFrameClock) {
    engine::SdlMixerOptions dummy;
    dummy.driver = "dummy";  // mixes in real time and discards
    ASSERT_TRUE(harness.engine().audio().OpenSystemOutput(dummy));
    WriteSong("1", 30, "[]");
    Enter();
    Play("1");
    // The manual clock runs far ahead of the device, which plays in real time.
    harness.RunFor(6);
    Pause();
    Continue();
    const double played = Song().playedTime();
    EXPECT_LT(played, Song().time() - 2);
    EXPECT_LE(std::abs(Manager().TotalSeconds - played), 0.5);
    EXPECT_GT(std::abs(Manager().TotalSeconds - Song().time()), 2);
}

}  // namespace
}  // namespace ScenesScripts::MusicGame
