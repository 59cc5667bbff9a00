/*
 * Follows songs from their note text to what the game loads: notes become beats and sound, a key
 * decides whether a rendered file is reused, and the build's output is checked last. The earlier
 * tests use a tiny two-part song with a tap part of their own. The final one compares the packaged
 * list, WAV files and beat maps with songs::VelkieMusic(), so it needs a build made from the same
 * song definitions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/musicgame/MusicBeat.h"
#include "game/musicgame/SongList.h"
#include "tests/support/TempDir.h"
#include "tools/synth/RhythmSong.h"
#include "tools/synth/SynthError.h"
#include "tools/synth/WavFile.h"
#include "tools/synth/songs/VelkieMusic.h"

namespace synth {
namespace {

// With a sustain of 0 a note dies away soon after its start, which leaves silence between notes
// for the sound test to measure.
Instrument Tick() {
    Instrument tick;
    tick.envelope = {.attack = 0.001, .decay = 0.02, .sustain = 0, .release = 0.005, .curved = true};
    return tick;
}

// At 120 bpm a beat of the notation lasts 0.5 s. tapPart is an index into parts, so 1 selects the
// given taps and not the accompaniment.
RhythmSong Tiny(std::string taps) {
    RhythmSong song;
    song.id = "t";
    song.title = "小曲";
    song.bpm = 120;
    song.sampleRate = 8000;
    song.fadeOutSeconds = 0.01;
    song.parts = {{Tick(), "C3:4", 0.3f}, {Tick(), std::move(taps), 1}};
    song.tapPart = 1;
    return song;
}

// Gives the file from the first resource root that has it, or an empty string when none does.
std::string Packaged(const std::string& path) {
    for (const auto& root : engine::Platform::ResourceRoots()) {
        std::ifstream in(root / path, std::ios::binary);
        if (in) return {std::istreambuf_iterator<char>(in), {}};
    }
    return {};
}

TEST(RhythmSongTest, EachTapPartNoteIsABeatOnItsSideLoneNotesByPitchChordsSplit) {
    // C5 starts at 0 s; one beat of note and one of rest put the chord at 1 s. Its half beat
    // brings A4 to 1.25 s, and A4, with no length written, lasts a whole beat, so G5 falls at 1.75
    // s. Notes below the middle pitch get direction 1 and those above it 2, while the chord gives
    // one beat to each side.
    const std::vector<SongBeat> beats = SongBeats(Tiny("C5:1 r:1 E5+G5:0.5 A4 G5"));
    // Pitches A4 C5 E5 G5 G5: the middle one is E5.
    const std::vector<std::pair<double, int>> expected = {{0, 1}, {1, 1}, {1, 2}, {1.25, 1}, {1.75, 2}};
    ASSERT_EQ(beats.size(), expected.size());
    for (std::size_t i = 0; i < beats.size(); ++i) {
        EXPECT_DOUBLE_EQ(beats[i].seconds, expected[i].first) << i;
        EXPECT_EQ(beats[i].direction, expected[i].second) << i;
    }
    EXPECT_TRUE(SongBeats(Tiny("r:4")).empty());
    RhythmSong broken = Tiny("C5");
    // One past the last part, whose index is 1.
    broken.tapPart = 2;
    EXPECT_THROW(SongBeats(broken), SynthError);
    EXPECT_THROW(RenderSong(broken), SynthError);
}

TEST(RhythmSongTest, EveryBeatStartsANoteInTheRenderedSound) {
    RhythmSong song = Tiny("C6:0.5 r:0.75 E6:0.25 r:1 G6:0.5");
    // The accompaniment would sound just before the beats and break the silence check. Removing it
    // shifts the tap part to index 0.
    song.parts.erase(song.parts.begin());
    song.tapPart = 0;
    const Sound sound = RenderSong(song);
    for (const SongBeat& beat : SongBeats(song)) {
        SCOPED_TRACE(beat.seconds);
        // E6 starts after 1.25 beats, at 0.625 s, which is sample 5000 at 8000 Hz. The 40 samples
        // on either side are 5 ms each; for the beat at 0 s the window before it is empty and its
        // peak stays 0.
        const auto at = static_cast<std::size_t>(std::lround(beat.seconds * sound.sampleRate()));
        float before = 0, after = 0;
        for (std::size_t i = at >= 40 ? at - 40 : 0; i < at; ++i)
            before = std::max(before, std::fabs(sound.samples()[i]));
        for (std::size_t i = at; i < at + 40; ++i) after = std::max(after, std::fabs(sound.samples()[i]));
        EXPECT_LT(before, 0.01f);
        EXPECT_GT(after, 0.2f);
    }
}

TEST(RhythmSongTest, TheKeyChangesWithAnythingTheSoundIsMadeOf) {
    const std::string key = SongKey(Tiny("C5 E5"));
    EXPECT_EQ(SongKey(Tiny("C5 E5")), key);
    EXPECT_NE(SongKey(Tiny("C5 F5")), key);
    RhythmSong faster = Tiny("C5 E5");
    faster.bpm = 121;
    EXPECT_NE(SongKey(faster), key);
    RhythmSong softer = Tiny("C5 E5");
    // Part 0 isn't the tap part: the key has to cover the accompaniment's instrument as well.
    softer.parts[0].instrument.envelope.decay = 0.03;
    EXPECT_NE(SongKey(softer), key);
    RhythmSong retitled = Tiny("C5 E5");
    retitled.title = "另一首";
    EXPECT_EQ(SongKey(retitled), key);  // the title is not part of the sound
}

TEST(RhythmSongTest, ARenderedSongIsKeptUntilWhatItIsMadeOfChanges) {
    const testing_support::TempDir folder;
    // The folder starts empty, so cache/ doesn't exist when MakeSong is first asked to keep its
    // key there.
    const std::filesystem::path sound = folder / "song.wav", key = folder / "cache/song.key";
    const RhythmSong song = Tiny("C5 E5");
    const double seconds = MakeSong(song, sound, key);
    EXPECT_NEAR(seconds, RenderSong(song).seconds(), 1e-12);
    const auto written = [&] {
        std::ifstream in(sound, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    EXPECT_EQ(written(), EncodeWav(RenderSong(song)));

    std::ofstream(sound, std::ios::binary) << "kept";  // marks the file: a render would replace it
    // The sound file now holds four bytes that are no WAV, so the length returned here can't have
    // been read from it.
    EXPECT_DOUBLE_EQ(MakeSong(song, sound, key), seconds);
    EXPECT_EQ(written(), "kept");
    MakeSong(Tiny("C5 E5 G5"), sound, key);
    EXPECT_EQ(written(), EncodeWav(RenderSong(Tiny("C5 E5 G5"))));
    std::filesystem::remove(sound);  // a missing sound renders whatever the key says
    MakeSong(Tiny("C5 E5 G5"), sound, key);
    EXPECT_TRUE(std::filesystem::exists(sound));
}

TEST(RhythmSongTest, TheBuildWroteEverySongItsBeatMapAndTheListAsTheGameReadsThem) {
    const std::vector<RhythmSong> songs = songs::VelkieMusic();
    ASSERT_GE(songs.size(), 3u);
    const std::vector<ScenesScripts::MusicGame::SongEntry> listed =
        ScenesScripts::MusicGame::ParseSongList(Packaged("Audio/VelkieMusic/info.xml"));
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(listed.size(), songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const RhythmSong& song = songs[i];
        SCOPED_TRACE(song.id);
        EXPECT_EQ(listed[i].id, song.id);
        EXPECT_EQ(listed[i].name, song.title);
        const std::string wav = Packaged("Audio/VelkieMusic/music/music (" + song.id + ").wav");
        ASSERT_FALSE(wav.empty());
        // Takes a 44-byte header and 16-bit mono samples: at 8000 Hz, a file of 960,044 bytes
        // would last 60 s.
        const double seconds = static_cast<double>(wav.size() - 44) / (2.0 * song.sampleRate);
        EXPECT_GE(seconds, 60);
        EXPECT_LE(seconds, 120);
        // Music all the way: every second but the fading last ones is audible, none is near clipping.
        const auto* samples = reinterpret_cast<const std::int16_t*>(wav.data() + 44);
        const std::size_t perSecond = static_cast<std::size_t>(song.sampleRate);
        // For a song of 60.5 s this checks seconds 0 to 56 and leaves out the last three whole
        // ones and the remainder.
        for (std::size_t second = 0; second + 3 < static_cast<std::size_t>(seconds); ++second) {
            double energy = 0;
            for (std::size_t i = second * perSecond; i < (second + 1) * perSecond; ++i)
                energy += static_cast<double>(samples[i]) * samples[i];
            // Dividing by 32768 scales the result so that full level is 1; a full-scale sine would
            // give about 0.71.
            const double rms = std::sqrt(energy / static_cast<double>(perSecond)) / 32768;
            EXPECT_GT(rms, 0.02) << "second " << second;
            EXPECT_LT(rms, 0.5) << "second " << second;
        }

        const std::string map = Packaged("Audio/VelkieMusic/bets/bets" + song.id + ".json");
        // Compares the exact text, so a map left from older notes fails even if it still parses.
        EXPECT_EQ(map, BeatMapJson(SongBeats(song)));
        const auto beats = ScenesScripts::MusicGame::ParseBeatMap(map);
        ASSERT_GT(beats.size(), 50u);
        EXPECT_LT(beats.back().seconds, seconds);
        // Foods a finger can follow: never more than two at a time, and at least a sixth of a second apart.
        for (std::size_t b = 1; b < beats.size(); ++b) {
            const double gap = beats[b].seconds - beats[b - 1].seconds;
            // A gap of 0 is a chord. Otherwise the bound is a quarter of a beat and moves with the
            // tempo: 0.167 s at 90 bpm, 0.125 s at 120. A negative gap fails too, so the beats
            // must be in time order.
            EXPECT_TRUE(gap == 0 || gap >= 60 / song.bpm / 4) << beats[b].seconds;
            if (b >= 2) {
                // Equal times two places apart would mean three beats at once.
                EXPECT_GT(beats[b].seconds, beats[b - 2].seconds);
            }
        }
    }
}

}  // namespace
}  // namespace synth
