/*
 * Renders each recipe in the sound catalogue and holds the result against a table of expected
 * lengths, rates and loop flags. The same recipes are rendered twice to compare their bytes, then
 * compared with the WAV files found under the platform's resource roots, which the engine's own
 * reader must also understand. A recipe's path ties it all together: it is the key into the table
 * and, with ".wav" added, the file name below a root. The file comparison needs the build to have
 * written the sounds before the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/AudioFileInfo.h"
#include "engine/platform/Platform.h"
#include "tools/synth/SoundCatalogue.h"
#include "tools/synth/WavFile.h"
#include "tools/synth/sounds/StorySounds.h"

namespace synth {
namespace {

// Rows fill this by position, so two numbers are enough for a one-shot at the usual rate, while a
// looping sound has to spell out its rate to reach the last field.
struct Expected {
    double minSeconds, maxSeconds;
    int sampleRate = kSampleRate;
    /// Loops are heard end to start again: there the seam must be smooth, not silent.
    bool loops = false;
};

constexpr int kMusicRate = sounds::kMusicSampleRate;

// Every sound the app asks for, with the length it should have.
const std::map<std::string, Expected>& ExpectedSounds() {
    // Built once, on the first call; later calls return the same map.
    static const std::map<std::string, Expected> sounds = {
        {"Audio/Effict/click", {0.02, 0.15}},
        {"Audio/Effict/popup", {0.2, 1.0}},
        {"Audio/Effict/move", {0.3, 1.2}},
        {"Audio/Effict/LobbyCameraMove", {0.3, 1.2}},
        {"Audio/Effict/logo", {1.5, 1.5}},
        {"Audio/Effict/notice", {0.05, 0.5}},
        {"Audio/Effict/typing", {1.0, 2.0, kSampleRate, true}},
        {"Audio/Effict/jump", {0.15, 0.4}},
        {"Audio/Effict/hit", {0.2, 0.6}},
        {"Audio/Effict/buzz", {0.2, 0.6}},
        {"Audio/Effict/sting", {0.3, 0.8}},
        {"Audio/Effict/saved", {0.5, 1.2}},
        {"Audio/Plot/DailyTheme", {30, 60, kMusicRate, true}},
        {"Audio/Plot/CheerfulTheme", {30, 60, kMusicRate, true}},
        {"Audio/Plot/TenderTheme", {30, 60, kMusicRate}},
        {"Audio/Plot/StarNight", {30, 60, kMusicRate, true}},
        {"Audio/MiniGame/XiaoXiaoLe/exchange", {0.05, 0.2}},
        {"Audio/MiniGame/XiaoXiaoLe/xiao1", {0.15, 0.4}},
        {"Audio/MiniGame/XiaoXiaoLe/xiao2", {0.15, 0.4}},
        {"Audio/MiniGame/XiaoXiaoLe/xiao3", {0.15, 0.4}},
        {"Audio/MiniGame/XiaoXiaoLe/xiao4", {0.15, 0.4}},
        {"Audio/MiniGame/XiaoXiaoLe/xiao5", {0.15, 0.4}},
        {"Audio/MiniGame/XiaoXiaoLe/xiao6", {0.15, 0.4}},
        {"Audio/MiniGame/MusicGame/xiao1", {0.2, 0.24}},
    };
    return sounds;
}

TEST(SynthSoundsTest, EachSoundHasItsLengthAHealthyPeakAndQuietEnds) {
    const std::vector<SoundRecipe> catalogue = SoundCatalogue();
    // Equal sizes together with the lookup below match both lists one to one, as long as no path
    // stands twice in the catalogue. A new sound therefore needs a row in the table too.
    ASSERT_EQ(catalogue.size(), ExpectedSounds().size());
    for (const SoundRecipe& recipe : catalogue) {
        SCOPED_TRACE(recipe.path);
        // Has to stop the test here: at() on the next line throws for an unknown path.
        ASSERT_TRUE(ExpectedSounds().contains(recipe.path));
        const Expected& expected = ExpectedSounds().at(recipe.path);
        const Sound sound = recipe.render();
        EXPECT_EQ(sound.sampleRate(), expected.sampleRate);
        // The slack absorbs rounding in the length. It matters most for the logo, whose minimum
        // and maximum are both 1.5.
        EXPECT_GE(sound.seconds(), expected.minSeconds - 1e-9);
        EXPECT_LE(sound.seconds(), expected.maxSeconds + 1e-9);
        // Loud enough to hear beside music, with headroom: never near clipping.
        EXPECT_GE(sound.Peak(), 0.3f);
        EXPECT_LE(sound.Peak(), 0.9f);
        const float front = sound.samples().front();
        const float back = sound.samples().back();
        if (expected.loops) {
            // Going from the last sample to the first must be no bigger a step than the music
            // takes anyway; a jump is heard as a click at every repeat.
            float largestStep = 0;
            // Samples 0, 0.03, 0.01, 0.04 have a largest step of 0.03, but the seam from 0.04 back
            // to 0 is 0.04, so they fail the first check although they pass the fixed limit of
            // 0.05.
            for (std::size_t i = 1; i < sound.size(); ++i) {
                largestStep = std::max(largestStep, std::fabs(sound.samples()[i] - sound.samples()[i - 1]));
            }
            EXPECT_LE(std::fabs(front - back), largestStep);
            // The fixed limit holds even for a sound whose own steps are large, where the
            // comparison above would let a big jump pass.
            EXPECT_LT(std::fabs(front - back), 0.05f);
        } else {
            // A jump at either end is heard as a click.
            EXPECT_LT(std::fabs(front), 0.01f);
            EXPECT_LT(std::fabs(back), 0.01f);
        }
    }
}

TEST(SynthSoundsTest, RenderingIsDeterministic) {
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        // Both renders run in one process, so state carried from one call to the next, such as a
        // noise generator that isn't reseeded, shows up as different bytes.
        EXPECT_EQ(EncodeWav(recipe.render()), EncodeWav(recipe.render())) << recipe.path;
    }
}

TEST(SynthSoundsTest, BuildWroteTheSameBytesAndTheEngineReadsThem) {
    const std::vector<std::filesystem::path> roots = engine::Platform::ResourceRoots();
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        SCOPED_TRACE(recipe.path);
        std::filesystem::path file;
        for (const auto& root : roots) {
            // The search goes on after a hit, so when several roots hold the file, the last one in
            // the list is read.
            if (std::filesystem::exists(root / (recipe.path + ".wav"))) file = root / (recipe.path + ".wav");
        }
        ASSERT_FALSE(file.empty()) << "the build made no file for it";
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const Sound sound = recipe.render();
        // Compares whole files, header included, so a file left over from before a recipe changed
        // fails here.
        EXPECT_EQ(bytes, EncodeWav(sound));

        const engine::AudioFileInfo info = engine::InspectAudio(bytes, file.string());
        EXPECT_EQ(info.type, engine::AudioType::Wav);
        EXPECT_EQ(info.frequency, sound.sampleRate());
        EXPECT_EQ(info.channels, 1);
        EXPECT_NEAR(info.length, sound.seconds(), 1e-6);
    }
}

}  // namespace
}  // namespace synth
