#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/AudioFileInfo.h"
#include "engine/platform/Platform.h"
#include "tools/synth/SoundCatalogue.h"
#include "tools/synth/WavFile.h"

namespace synth {
namespace {

struct Expected {
    double minSeconds, maxSeconds;
};

// Every sound the app asks for, with the length it should have.
const std::map<std::string, Expected>& ExpectedSounds() {
    static const std::map<std::string, Expected> sounds = {
        {"Audio/Effict/click", {0.02, 0.15}}, {"Audio/Effict/popup", {0.2, 1.0}},
        {"Audio/Effict/move", {0.3, 1.2}},    {"Audio/Effict/LobbyCameraMove", {0.3, 1.2}},
        {"Audio/Effict/logo", {1.5, 1.5}},    {"Audio/Effict/notice", {0.05, 0.5}},
    };
    return sounds;
}

TEST(SynthSoundsTest, EachSoundHasItsLengthAHealthyPeakAndQuietEnds) {
    const std::vector<SoundRecipe> catalogue = SoundCatalogue();
    ASSERT_EQ(catalogue.size(), ExpectedSounds().size());
    for (const SoundRecipe& recipe : catalogue) {
        SCOPED_TRACE(recipe.path);
        ASSERT_TRUE(ExpectedSounds().contains(recipe.path));
        const Expected& expected = ExpectedSounds().at(recipe.path);
        const Sound sound = recipe.render();
        EXPECT_EQ(sound.sampleRate(), kSampleRate);
        EXPECT_GE(sound.seconds(), expected.minSeconds - 1e-9);
        EXPECT_LE(sound.seconds(), expected.maxSeconds + 1e-9);
        // Loud enough to hear beside music, with headroom: never near clipping.
        EXPECT_GE(sound.Peak(), 0.3f);
        EXPECT_LE(sound.Peak(), 0.9f);
        // A jump at either end is heard as a click.
        EXPECT_LT(std::fabs(sound.samples().front()), 0.01f);
        EXPECT_LT(std::fabs(sound.samples().back()), 0.01f);
    }
}

TEST(SynthSoundsTest, RenderingIsDeterministic) {
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        EXPECT_EQ(EncodeWav(recipe.render()), EncodeWav(recipe.render())) << recipe.path;
    }
}

TEST(SynthSoundsTest, BuildWroteTheSameBytesAndTheEngineReadsThem) {
    const std::vector<std::filesystem::path> roots = engine::Platform::ResourceRoots();
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        SCOPED_TRACE(recipe.path);
        std::filesystem::path file;
        for (const auto& root : roots) {
            if (std::filesystem::exists(root / (recipe.path + ".wav"))) file = root / (recipe.path + ".wav");
        }
        ASSERT_FALSE(file.empty()) << "the build made no file for it";
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const Sound sound = recipe.render();
        EXPECT_EQ(bytes, EncodeWav(sound));

        const engine::AudioFileInfo info = engine::InspectAudio(bytes, file.string());
        EXPECT_EQ(info.type, engine::AudioType::Wav);
        EXPECT_EQ(info.frequency, kSampleRate);
        EXPECT_EQ(info.channels, 1);
        EXPECT_NEAR(info.length, sound.seconds(), 1e-6);
    }
}

}  // namespace
}  // namespace synth
