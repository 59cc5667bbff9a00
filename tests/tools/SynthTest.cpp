/*
 * Checks the synthesiser's building blocks one at a time with short sounds whose results can be
 * worked out by hand. Small helpers make a plain tone, count its sign changes to measure pitch,
 * take its root mean square to measure loudness, and read numbers out of encoded WAV bytes. The
 * cases go from WAV output and note parsing through envelopes, oscillators and filters to whole
 * instruments, mixing and effects. Bad input is expected to raise SynthError in nearly every area.
 * Each test builds its own objects, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/synth/Effects.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"
#include "tools/synth/Notes.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Sound.h"
#include "tools/synth/SynthError.h"
#include "tools/synth/WavFile.h"

namespace synth {
namespace {

// Starts at the highest byte and shifts down to the lowest: the bytes 40 1F give 0x1F, then
// 0x1F40, which is 8000. The cast to unsigned char keeps a byte of 0x80 or more from turning
// negative and filling the upper bits with ones. The result holds at most four bytes, and the
// caller has to make sure they exist.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// One oscillator makes the whole tone, stepped once for each sample. The seed matters for noise,
// where the same seed has to give the same samples.
Sound Tone(Waveform waveform, double frequency, double seconds, std::uint32_t seed = 1) {
    Sound sound = Sound::Silence(seconds);
    Oscillator oscillator(waveform, kSampleRate, seed);
    for (float& sample : sound.samples()) sample = oscillator.Next(frequency);
    return sound;
}

// Looks at the samples in [from, to) and counts zero as positive: -0.1, 0, 0.1 is one change and
// 0.1, 0, 0.1 is none. A steady tone changes sign twice in a cycle, so the count divided by two
// and by the seconds covered gives its frequency.
int SignChanges(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

// The start index leaves out the beginning of a sound, for example while a filter settles. It must
// be below the number of samples, as the sum is divided by what remains.
double Rms(const std::vector<float>& samples, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < samples.size(); ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

TEST(SynthWavTest, WritesA16BitPcmHeaderAndLittleEndianSamples) {
    Sound sound(8000, 3);
    sound.samples() = {0.0f, 1.0f, -1.0f};
    const std::string bytes = EncodeWav(sound);
    // 44 header bytes and three samples of two bytes. The test stops here on a wrong size, because
    // the reads below use fixed offsets.
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 50 - 8 = 42.
    EXPECT_EQ(Little(bytes, 4, 4), 36u + 6u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Little(bytes, 16, 4), 16u);     // format chunk size
    EXPECT_EQ(Little(bytes, 20, 2), 1u);      // PCM
    EXPECT_EQ(Little(bytes, 22, 2), 1u);      // channels
    EXPECT_EQ(Little(bytes, 24, 4), 8000u);   // rate
    EXPECT_EQ(Little(bytes, 28, 4), 16000u);  // bytes per second
    EXPECT_EQ(Little(bytes, 32, 2), 2u);      // block
    EXPECT_EQ(Little(bytes, 34, 2), 16u);     // bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Little(bytes, 40, 4), 6u);
    EXPECT_EQ(Little(bytes, 44, 2), 0u);
    EXPECT_EQ(Little(bytes, 46, 2), 0x7FFFu);
    EXPECT_EQ(Little(bytes, 48, 2), 0x8001u);  // -32767: both signs reach the same level
}

TEST(SynthWavTest, InterleavesTwoChannelsLeftFirst) {
    Sound left(8000, 2), right(8000, 2);
    left.samples() = {0.5f, 0};
    right.samples() = {-0.5f, 1};
    const std::string bytes = EncodeWav(left, right);
    EXPECT_EQ(Little(bytes, 22, 2), 2u);
    // 8000 frames a second, two channels, two bytes each: 32000 bytes a second and 4 bytes a
    // frame, so two frames make 8 bytes of data.
    EXPECT_EQ(Little(bytes, 28, 4), 32000u);
    EXPECT_EQ(Little(bytes, 32, 2), 4u);
    EXPECT_EQ(Little(bytes, 40, 4), 8u);
    // Full scale is 32767, so 0.5 becomes 16383.5 and rounds away from zero to 16384, and -0.5
    // does the same on the other side. Offsets 44 and 46 are left and right of the first frame; 50
    // is the right sample of the second.
    EXPECT_EQ(static_cast<std::int16_t>(Little(bytes, 44, 2)), 16384);
    EXPECT_EQ(static_cast<std::int16_t>(Little(bytes, 46, 2)), -16384);
    EXPECT_EQ(static_cast<std::int16_t>(Little(bytes, 50, 2)), 32767);
    // Both channels must have the same number of samples; here it is two against three.
    EXPECT_THROW(EncodeWav(left, Sound(8000, 3)), SynthError);
}

TEST(SynthWavTest, RefusesSamplesThatWouldClip) {
    // Not a number is in the list because it compares false with both limits, so a check for
    // "above 1 or below -1" alone would let it through. The bad value sits in the second sample,
    // so looking at the first isn't enough.
    for (float bad : {1.0001f, -1.5f, std::nanf("")}) {
        Sound sound(8000, 2);
        sound.samples()[1] = bad;
        EXPECT_THROW(EncodeWav(sound), SynthError) << bad;
    }
}

TEST(SynthWavTest, WritesFilesWholeAndLeavesNoTemporaryBehind) {
    testing_support::TempDir folder;
    // Nothing here creates the Audio/Effict folders, so the first write has to. The second write
    // has to replace a file that already exists.
    const std::filesystem::path file = folder.Path() / "Audio/Effict/beep.wav";
    WriteFileAtomically(file, "first");
    WriteFileAtomically(file, "second");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
    // A temporary file left beside the target would make this count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    // A folder standing where the file should go: the write fails and says so.
    std::filesystem::create_directories(folder.Path() / "taken.wav");
    EXPECT_THROW(WriteFileAtomically(folder.Path() / "taken.wav", "x"), SynthError);
}

TEST(SynthNotesTest, NamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        int number;
        double frequency;
    };
    // Numbers rise by one for each semitone from C-1 = 0, and the frequency is 440 * 2^((number -
    // 69) / 12), so 60 gives 261.6256. The octave belongs to the letter, not to the altered note:
    // Cb4 is 60 - 1 = 59, although it sounds as B3.
    for (const Case& c :
         {Case{"A4", 69, 440}, Case{"C4", 60, 261.6256}, Case{"A#4", 70, 466.1638}, Case{"Bb4", 70, 466.1638},
          Case{"Cb4", 59, 246.9417}, Case{"C-1", 0, 8.1758}, Case{"G9", 127, 12543.854}}) {
        EXPECT_EQ(NoteNumber(c.name), c.number) << c.name;
        EXPECT_NEAR(NoteFrequency(c.name), c.frequency, 1e-3) << c.name;
    }
    // Some of these are well formed but out of the range 0 to 127: C10 would be 132 and Cb-1 would
    // be -1. The others have a wrong or lower-case letter, no octave, or extra characters.
    for (const char* bad : {"", "A", "H4", "a4", "C10", "Cb-1", "C#", "C4x", "E 4"}) {
        EXPECT_THROW(NoteNumber(bad), SynthError) << bad;
    }
}

TEST(SynthMelodyTest, TokensFollowEachOtherInBeats) {
    // The second argument is the beat to start on. C4 takes the default one beat from 4, E4 half a
    // beat from 5, and the rest moves on from 5.5 to 7, where both notes of the chord start and
    // share length and velocity. Neither the rest nor the dash adds a note, so there are four.
    const std::vector<Note> notes = ParseMelody("C4  E4:0.5\nr:1.5 G4+C5:2@0.5 -", 4);
    ASSERT_EQ(notes.size(), 4u);
    const auto expect = [](const Note& note, double beat, double beats, const char* name, double velocity) {
        EXPECT_DOUBLE_EQ(note.beat, beat);
        EXPECT_DOUBLE_EQ(note.beats, beats);
        EXPECT_DOUBLE_EQ(note.frequency, NoteFrequency(name));
        EXPECT_DOUBLE_EQ(note.velocity, velocity);
    };
    expect(notes[0], 4, 1, "C4", 1);
    expect(notes[1], 5, 0.5, "E4", 1);
    expect(notes[2], 7, 2, "G4", 0.5);
    expect(notes[3], 7, 2, "C5", 0.5);
    // The end is the chord's start plus its length, 7 + 2, in the same absolute beats as the
    // start.
    EXPECT_DOUBLE_EQ(EndBeat(notes), 9);
}

TEST(SynthMelodyTest, BadTokenIsNamedInTheError) {
    for (const char* bad : {"C4 X4", "C4:abc", "C4:-1", "C4:0", "C4@1.5", "C4+:1", "r:"}) {
        try {
            ParseMelody(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const SynthError& error) {
            // The faulty token is the last one in each text: "C4 X4" must name 'X4', not the whole
            // melody. A text without a space is a single token.
            const std::string text = bad;
            const std::string token =
                text.substr(text.rfind(' ') == std::string::npos ? 0 : text.rfind(' ') + 1);
            EXPECT_NE(std::string(error.what()).find("'" + token + "'"), std::string::npos) << error.what();
        }
    }
}

TEST(SynthMelodyTest, RendersEachNoteAtItsBeat) {
    Instrument click;
    // With no attack, decay or release a note is at full level for its gate and gone right after,
    // so the rest between the notes can be compared with exactly 0.
    click.envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0};
    const Sound sound = Render(click, ParseMelody("A4:1 r:1 A4:1"), 120);  // a beat is 0.5 s
    EXPECT_EQ(sound.size(), static_cast<std::size_t>(1.5 * kSampleRate));
    const auto& samples = sound.samples();
    // The fixed indexes hold for 44100 samples a second: at half a second a beat, the rest runs
    // from 22050 to 44100 and the second note starts at 44100.
    EXPECT_GT(Rms({samples.begin(), samples.begin() + 22050}), 0.5);
    EXPECT_EQ(Rms({samples.begin() + 22050, samples.begin() + 44100}), 0);
    EXPECT_GT(Rms(samples, 44100), 0.5);
    // A tempo of 0 is refused even when there are no notes to place.
    EXPECT_THROW(Render(click, {}, 0), SynthError);
}

TEST(SynthEnvelopeTest, LevelFollowsAttackDecaySustainRelease) {
    const Envelope straight{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4};
    const Envelope curved{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4, .curved = true};
    struct Case {
        // A reference, so both envelopes above must outlive the list of cases.
        const Envelope& envelope;
        double time, gate, level;
    };
    // At 0.2 s the straight decay is halfway from 1 to 0.5, giving 0.75. At 0.7 s, 0.2 s into a
    // 0.4 s release, half of 0.5 is left. The curved values fit a cube of the part still to go:
    // 0.5 + 0.5 * 0.125 = 0.5625 in the decay and 0.5 * 0.125 = 0.0625 in the release.
    for (const Case& c :
         {Case{straight, -0.1, 0.5, 0}, Case{straight, 0, 0.5, 0}, Case{straight, 0.05, 0.5, 0.5},
          Case{straight, 0.1, 0.5, 1}, Case{straight, 0.2, 0.5, 0.75}, Case{straight, 0.4, 0.5, 0.5},
          Case{straight, 0.7, 0.5, 0.25}, Case{straight, 0.9, 0.5, 0}, Case{straight, 5, 0.5, 0},
          // let go during the attack: the release starts from the level reached
          Case{straight, 0.25, 0.05, 0.25}, Case{curved, 0.2, 0.5, 0.5625}, Case{curved, 0.7, 0.5, 0.0625}}) {
        EXPECT_NEAR(c.envelope.Level(c.time, c.gate), c.level, 1e-12) << c.time << " " << c.gate;
    }
    // The length is the gate plus the release, 0.5 + 0.4; attack and decay run inside the gate.
    EXPECT_DOUBLE_EQ(straight.Length(0.5), 0.9);
    EXPECT_THROW((Envelope{.sustain = 1.5}.Validate()), SynthError);
    EXPECT_THROW((Envelope{.attack = -1}.Validate()), SynthError);
}

TEST(SynthOscillatorTest, WavesHaveTheirPitchAndStayInRange) {
    for (Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        const Sound tone = Tone(waveform, 441, 1);
        // 441 cycles change sign twice each (the saw once on its ramp, once at its drop).
        EXPECT_NEAR(SignChanges(tone.samples(), 0, tone.size()), 882, 2) << static_cast<int>(waveform);
        // Square and saw may overshoot full scale by up to a tenth; sine and triangle may not. The
        // lower limit catches a wave that comes out too quiet.
        EXPECT_LE(tone.Peak(), waveform == Waveform::Sine || waveform == Waveform::Triangle ? 1.0f : 1.1f);
        EXPECT_GT(tone.Peak(), 0.95f);
    }
}

TEST(SynthOscillatorTest, NoiseRepeatsForItsSeedOnly) {
    const Sound a = Tone(Waveform::Noise, 0, 0.5, 42);
    const Sound b = Tone(Waveform::Noise, 0, 0.5, 42);
    const Sound c = Tone(Waveform::Noise, 0, 0.5, 43);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
    double sum = 0;
    for (float sample : a.samples()) sum += sample;
    // The mean of 22050 uniform samples strays by about 0.577 / 148 = 0.004, so 0.02 is some five
    // times that. With a fixed seed the outcome is the same on each run.
    EXPECT_NEAR(sum / static_cast<double>(a.size()), 0, 0.02);
    EXPECT_LE(a.Peak(), 1.0f);
    EXPECT_NEAR(Rms(a.samples()), 1 / std::sqrt(3.0), 0.02);  // uniform in -1 … 1
}

TEST(SynthFilterTest, PassesItsBandAndCutsTheRest) {
    // The level before filtering must be taken first, because the loop overwrites the tone. Both
    // levels skip the same 4410 samples, so their ratio is the gain at that frequency alone.
    const auto gain = [](FilterMode mode, double cutoff, double frequency) {
        Sound tone = Tone(Waveform::Sine, frequency, 0.5);
        const double before = Rms(tone.samples(), 4410);
        Filter filter(mode, cutoff, kSampleRate);
        for (float& sample : tone.samples()) sample = filter.Process(sample);
        return Rms(tone.samples(), 4410) / before;  // after the filter settled
    };
    EXPECT_GT(gain(FilterMode::LowPass, 500, 100), 0.95);
    // At its cutoff the filter lets through 1/√2, about 0.707. The line below is four octaves
    // above the cutoff, where a slope of 12 dB an octave leaves about 1/256; a slope half as steep
    // would leave 1/16 and fail the limit of 0.01.
    EXPECT_NEAR(gain(FilterMode::LowPass, 500, 500), std::numbers::sqrt2 / 2, 0.02);
    EXPECT_LT(gain(FilterMode::LowPass, 500, 8000), 0.01);
    EXPECT_NEAR(gain(FilterMode::BandPass, 1000, 1000), 1, 0.02);
    EXPECT_LT(gain(FilterMode::BandPass, 1000, 100), 0.2);
    EXPECT_LT(gain(FilterMode::HighPass, 2000, 100), 0.01);
    EXPECT_GT(gain(FilterMode::HighPass, 2000, 10000), 0.95);
    EXPECT_THROW(Filter(FilterMode::LowPass, 0, kSampleRate), SynthError);
    EXPECT_THROW(Filter(FilterMode::LowPass, 30000, kSampleRate), SynthError);
    EXPECT_THROW(Filter(FilterMode::LowPass, 500, kSampleRate, 1), SynthError);
}

TEST(SynthInstrumentTest, NoteLastsItsGatePlusReleaseAndEndsSilent) {
    Instrument pluck;
    pluck.waveform = Waveform::Triangle;
    pluck.envelope = {.attack = 0.01, .decay = 0.1, .sustain = 0.5, .release = 0.2, .curved = true};
    pluck.partials = {{2, 0.5, 0.1}};
    pluck.lowPassHz = 4000;
    const Sound note = pluck.Render(440, 0.3, 0.8);
    // 0.3 s of gate and 0.2 s of release. The first sample is exactly 0 because the attack starts
    // there, while the last one lies just before the end of the release and is only close to 0.
    EXPECT_EQ(note.size(), static_cast<std::size_t>(0.5 * kSampleRate));
    EXPECT_EQ(note.samples().front(), 0);
    EXPECT_LT(std::fabs(note.samples().back()), 1e-4);
    EXPECT_GT(note.Peak(), 0.4f);

    // Works on a copy, so that the two calls after it fail for their frequency and velocity alone,
    // not for a bad envelope.
    Instrument bad = pluck;
    bad.envelope.sustain = 2;
    EXPECT_THROW(bad.Render(440, 0.3), SynthError);
    EXPECT_THROW(pluck.Render(30000, 0.3), SynthError);
    EXPECT_THROW(pluck.Render(440, 0.3, 1.5), SynthError);
}

TEST(SynthInstrumentTest, GlideStartsHigherAndSettlesOnTheNote) {
    Instrument drop;
    drop.envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0};
    // The pitch starts at 4 * 200 = 800 Hz. A steady 200 Hz changes sign 40 times in a tenth of a
    // second, so the first tenth must show more than 80 changes. The second tenth is left out to
    // let the pitch settle, and the third must be back at 40.
    drop.glideFromRatio = 4;
    drop.glideSeconds = 0.1;
    const Sound note = drop.Render(200, 0.3);
    const std::size_t tenth = kSampleRate / 10;
    EXPECT_GT(SignChanges(note.samples(), 0, tenth), 2 * 2 * 200 / 10);
    EXPECT_NEAR(SignChanges(note.samples(), 2 * tenth, 3 * tenth), 2 * 200 / 10, 1);
}

TEST(SynthSoundTest, MixingGrowsTheSoundAndFadesEndAtZero) {
    Sound base(100, 2);
    base.samples() = {0.5f, 0.5f};
    Sound other(100, 2);
    other.samples() = {1, 1};
    // 0.01 s at 100 samples a second is one sample. So 0.25 is added at indexes 1 and 2: 0.5
    // stays, 0.5 becomes 0.75, and the sound grows by one sample holding 0.25.
    base.Mix(other, 0.01, 0.25f);
    EXPECT_EQ(base.samples(), (std::vector<float>{0.5f, 0.75f, 0.25f}));
    // Sounds of different rates can't be mixed, and a sound can't start before the beginning.
    EXPECT_THROW(base.Mix(Sound(200, 1)), SynthError);
    EXPECT_THROW(base.Mix(other, -1), SynthError);

    Sound level = Sound::Silence(0.1, 100);
    for (float& sample : level.samples()) sample = 2;
    // The fade covers the last five of ten samples, so the peak is still 2 when it is scaled to
    // 0.5, and the final 0 stays 0 whatever the factor.
    level.FadeOut(0.05).NormalizePeak(0.5f);
    EXPECT_FLOAT_EQ(level.Peak(), 0.5f);
    EXPECT_EQ(level.samples().back(), 0);
    // Silence has no peak, so no factor could bring it to the wanted level.
    EXPECT_THROW(Sound::Silence(1, 100).NormalizePeak(1), SynthError);
}

TEST(SynthEffectsTest, EchoRepeatsQuieterAndFoldedLoopCarriesItsTailToTheStart) {
    Sound blip(100, 1);
    blip.samples() = {0.8f};
    // The delay is two samples: 0.8 at index 0, 0.4 at 2 and 0.2 at 4. The sound grows from one
    // sample to five to hold both repeats.
    const Sound echoed = Echo(blip, 0.02, 0.5f, 2);
    EXPECT_EQ(echoed.samples(), (std::vector<float>{0.8f, 0, 0.4f, 0, 0.2f}));

    Sound ringing(100, 5);
    ringing.samples() = {1, 0, 0, 0.5f, 0.25f};
    // The loop is three samples long, and the two after it are added to its start: 1 + 0.5 and 0 +
    // 0.25. The sound is then cut to three, so a ringing end carries on over the seam instead of
    // breaking off.
    FoldToLoop(ringing, 0.03);
    EXPECT_EQ(ringing.samples(), (std::vector<float>{1.5f, 0.25f, 0}));
    EXPECT_THROW(FoldToLoop(ringing, 0), SynthError);
}

TEST(SynthEffectsTest, FilteredNoiseFollowsItsCutoff) {
    const Sound dark = FilteredNoise(0.5, FilterMode::LowPass, [](double) { return 200.0; });
    const Sound bright = FilteredNoise(0.5, FilterMode::LowPass, [](double) { return 8000.0; });
    // A lower cutoff leaves slower movement, hence fewer sign changes. The factor of 5 is far
    // below the 40 between the two cutoffs.
    EXPECT_LT(SignChanges(dark.samples(), 0, dark.size()) * 5,
              SignChanges(bright.samples(), 0, bright.size()));
    EXPECT_EQ(dark.samples(),
              FilteredNoise(0.5, FilterMode::LowPass, [](double) { return 200.0; }).samples());
    // The cutoff is fine at the start and drops to 0 halfway, so checking it once before rendering
    // isn't enough.
    EXPECT_THROW(FilteredNoise(0.1, FilterMode::LowPass, [](double t) { return t > 0.05 ? 0.0 : 100.0; }),
                 SynthError);
}

}  // namespace
}  // namespace synth
