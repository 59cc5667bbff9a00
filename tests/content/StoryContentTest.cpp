// The packaged story as the app finds it: the plot catalogue, every script it names, and
// every picture and track those scripts ask for, loaded through the resource folders.
//
// Set VELKIE_PICTURE_PREVIEW to a folder to get the story's decoded pictures there as PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"
#include "game/frame/settings/IniFileFormat.h"
#include "game/story/PlotCatalogue.h"
#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"

namespace ScenesScripts::GalPlot {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

// Collects the entries by section, with those above the first header under "ROOT". A repeated key
// keeps its last value, a key without a value gets an empty string, and a section without entries
// does not show up in the table at all.
Table ReadTable(const std::string& text) {
    Table table;
    std::string section = "ROOT";
    for (const std::string_view raw : Common::IniFileFormat::SplitLines(text)) {
        const auto line = Common::IniFileFormat::ParseLine(raw);
        if (line.kind == Common::IniFileFormat::Line::Kind::SectionHeader) section = line.section;
        if (line.kind == Common::IniFileFormat::Line::Kind::Entry)
            table[section][std::string(line.key)] = std::string(line.value.value_or(""));
    }
    return table;
}

class StoryContentTest : public ::testing::Test {
protected:
    std::string Text(std::string_view path) { return resources.Load<engine::TextAsset>(path)->text; }

    std::vector<PlotCatalogueEntry> Catalogue() { return ReadPlotCatalogue(Text(kPlotCataloguePath)); }

    // Counts the reader's title errors through the callback and expects none. The failure is
    // recorded without stopping, so callers still get whatever was read.
    PlotScript Script(std::string_view id) {
        PlotScript script;
        int titleErrors = 0;
        ReadPlotScript(Text(PlotScriptPath(id)), script,
                       {.titleError = [&] { ++titleErrors; }, .titleCard = {}});
        EXPECT_EQ(titleErrors, 0) << "plot " << id;
        return script;
    }

    void ExpectPicture(const std::string& path) {
        EXPECT_NO_THROW(resources.Load<engine::PictureData>(path)) << path;
    }

    engine::PixelImage Decode(const std::string& path) {
        const auto picture = resources.Load<engine::PictureData>(path);
        // The limit is on the encoded bytes, 40 * 1024 = 40960, not on the decoded pixels; a
        // picture of exactly that size already fails.
        EXPECT_LT(picture->bytes.size(), 40u * 1024) << path << ": pictures are kept small";
        engine::PixelImage image = engine::DecodePicture(*picture);
        if (const char* preview = std::getenv("VELKIE_PICTURE_PREVIEW")) {
            std::string name = path;
            // Slashes become underscores so that the previews land flat in one folder: "a/b" is
            // saved as "a_b.png".
            std::replace(name.begin(), name.end(), '/', '_');
            fs::create_directories(preview);
            engine::SavePng(image, fs::path(preview) / (name + ".png"));
        }
        return image;
    }

    engine::Resources resources{engine::Platform::ResourceRoots()};
};

// Every node's references, checked as the player will meet them; stage ids map to the
// character table section of the "AddCharacter" that brought them on.
void CheckNodes(const std::vector<XmlElement>& nodes, const PlotScript& script, const Table& characters,
                std::map<std::string, std::string>& stage,
                const std::function<void(const std::string&)>& picture, const std::string& where) {
    // A failed ASSERT leaves only this function, so the rest of this node list is skipped while
    // the test goes on with the plot's other lists.
    for (const XmlElement& node : nodes) {
        SCOPED_TRACE(where + " " + std::string(node.name()) + " " + node.Attribute("Content").value_or(""));
        if (node.name() == "AddCharacter") {
            const std::string from = node.Attribute("From").value_or("");
            ASSERT_TRUE(characters.contains(from)) << from;
            // Nodes are read in order, so a character counts as on stage only from here on. Adding
            // the same id again makes later picture changes look in the new section.
            stage[node.Attribute("CharacterID").value_or("")] = from;
            EXPECT_NO_THROW(ParseCharacterEntrance(
                node.Attribute("SendMessage").value_or(std::string(kDefaultEntrance))));
            // at() throws when the section lacks one of these keys, which ends the test as failed
            // rather than building a wrong path.
            const auto& entry = characters.at(from);
            picture(CharacterPicturePath(entry.at("ResourcePath"), entry.at("Portrait-Normall")));
        } else if (node.name() == "ChangeCharacterImg") {
            const std::string id = node.Attribute("CharacterID").value_or("");
            ASSERT_TRUE(stage.contains(id)) << id;
            const auto& entry = characters.at(stage.at(id));
            // Img names a key of the character's section, not a file; the file name is that key's
            // value.
            const std::string key = node.Attribute("Img").value_or("");
            ASSERT_TRUE(entry.contains(key)) << key;
            picture(CharacterPicturePath(entry.at("ResourcePath"), entry.at(key)));
        } else if (node.name() == "ChangeBackImg") {
            picture(BackPicturePath(node.Attribute("Path").value_or("")));
        } else if (node.name() == "ChangeBackAudio") {
            EXPECT_NE(FindTrack(script, node.text()), nullptr) << node.text();
        } else if (node.name() == "Speak") {
            EXPECT_TRUE(stage.contains(node.Attribute("CharacterID").value_or("")));
            if (const auto message = node.Attribute("SendMessage")) {
                EXPECT_NO_THROW(ParseCharacterMessage(*message)) << *message;
            }
            for (const XmlElement& choice : node.ChildrenNamed("Choice")) {
                const std::string jump = choice.Attribute("JumpID").value_or("");
                // The return id needs no branch in the script, so it is let through. Other jumps
                // must find one, and a missing JumpID is looked up as an empty id.
                if (jump != kReturnToMainJumpId) {
                    EXPECT_NE(FindBranch(script, jump), nullptr) << jump;
                }
            }
        }
    }
}

TEST_F(StoryContentTest, EveryScriptReadsAndEverythingItNamesLoads) {
    const Table characters = ReadTable(Text("Config/CharacterInfo"));
    const Table departments = ReadTable(Text("Config/Department"));
    for (const auto& [id, entry] : characters) {
        // Entries above the first header belong to no character.
        if (id == "ROOT") continue;
        EXPECT_TRUE(departments.contains(entry.at("Department"))) << id;
    }
    const auto entries = Catalogue();
    ASSERT_GE(entries.size(), 5u);
    for (const PlotCatalogueEntry& entry : entries) {
        // The code below dereferences id and img directly, so a missing field must stop the test
        // here.
        ASSERT_TRUE(entry.id && entry.title && entry.description && entry.img && entry.reward &&
                    entry.condition);
        SCOPED_TRACE("plot " + *entry.id);
        ExpectPicture(MaskPicturePath(*entry.img));
        const PlotScript script = Script(*entry.id);
        EXPECT_FALSE(script.Title.empty());
        ExpectPicture(BackPicturePath(script.TitleImg));
        ASSERT_NE(FindTrack(script, kNormalTrackName), nullptr);
        for (const AudioInfo& track : script.AudioList) {
            EXPECT_NO_THROW(resources.Load<engine::AudioData>(PlotAudioPath(track.path))) << track.path;
        }
        const auto picture = [&](const std::string& path) { ExpectPicture(path); };
        // One stage serves the whole plot: the main plot fills it first, so a branch may use the
        // characters brought on there. The next plot starts with an empty stage.
        std::map<std::string, std::string> stage;
        CheckNodes(script.MainPlot, script, characters, stage, picture, "main");
        for (const XmlElement& branch : script.BranchPlot) {
            CheckNodes(branch.children(), script, characters, stage, picture,
                       branch.Attribute("ID").value_or(""));
        }
    }
}

// Plays the catalogue through: each round asks every unfinished plot whether its condition holds,
// then finishes the one that opened and adds its reward, so the next round sees both changes.
TEST_F(StoryContentTest, PlotsUnlockOneAfterAnotherFromAFreshRecord) {
    const auto entries = Catalogue();
    std::set<std::string, std::less<>> done;
    float loveLevel = 0;  // a new save record's affection, kept as the record keeps it
    const auto isDone = [&](std::string_view id) { return done.contains(id); };
    for (std::size_t round = 0; round < entries.size(); ++round) {
        std::vector<std::string> open;
        // In round 0 nothing is done and affection is 0, so the first entry's condition must hold
        // under just that, and no later entry's may.
        for (const PlotCatalogueEntry& entry : entries) {
            if (!done.contains(*entry.id) && ConditionHolds(*entry.condition, loveLevel, isDone))
                open.push_back(*entry.id);
        }
        // The story is told in order: exactly the next episode opens each time.
        ASSERT_EQ(open, std::vector<std::string>{*entries[round].id}) << "after " << round << " plots";
        // The ASSERT above proved that open holds exactly one id, so front() is valid.
        done.insert(open.front());
        loveLevel += static_cast<float>(RewardLove(*entries[round].reward));
    }
    EXPECT_LE(loveLevel, 1.0f) << "a full story leaves affection within its scale";
}

// Gathers the paths first and decodes them afterwards: portraits from the character table,
// backgrounds from title pictures and main plots. The list pictures are decoded along the way.
TEST_F(StoryContentTest, PicturesHaveTheirSizesAndBackgrounds) {
    std::vector<std::string> portraits;
    for (const auto& [id, entry] : ReadTable(Text("Config/CharacterInfo"))) {
        for (const auto& [key, file] : entry) {
            if (key.starts_with("Portrait-"))
                portraits.push_back(CharacterPicturePath(entry.at("ResourcePath"), file));
        }
    }
    // A set, so a background shared by several plots is decoded once and counts once towards the
    // minimum below.
    std::set<std::string> backs;
    for (const PlotCatalogueEntry& entry : Catalogue()) {
        const PlotScript script = Script(*entry.id);
        backs.insert(BackPicturePath(script.TitleImg));
        for (const XmlElement& node : script.MainPlot) {
            if (node.name() == "ChangeBackImg")
                backs.insert(BackPicturePath(node.Attribute("Path").value_or("")));
        }
        const engine::PixelImage list = Decode(MaskPicturePath(*entry.img));
        EXPECT_EQ(list.width, 560);
        EXPECT_EQ(list.height, 320);
        EXPECT_EQ(list.At(0, 0).a, 255);
        EXPECT_EQ(list.At(559, 319).a, 255);
    }
    EXPECT_GE(backs.size(), 5u);
    for (const std::string& path : backs) {
        SCOPED_TRACE(path);
        const engine::PixelImage image = Decode(path);
        ASSERT_EQ(image.width, 1920);
        ASSERT_EQ(image.height, 1080);
        int seeThrough = 0;
        // Pixels are four bytes, red to alpha, so index 3 is the first alpha and steps of 4 visit
        // alphas alone. The sum counts the pixels that are not fully opaque.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) seeThrough += image.rgba[i] < 255;
        EXPECT_EQ(seeThrough, 0);
    }
    // Velkie is known by her lilac hair and her gold star clip in every picture of her.
    constexpr engine::PixelImage::Pixel kHairLilac{0xC6, 0xA8, 0xEA, 0xFF};
    constexpr engine::PixelImage::Pixel kStarGold{0xFF, 0xD6, 0x6E, 0xFF};
    // Counts nearly opaque pixels within 6 of the colour on each channel. For the lilac, red 0xC6
    // is 198, so 192 to 204 passes. The i + 3 bound keeps the reads inside the buffer.
    const auto count = [](const engine::PixelImage& image, engine::PixelImage::Pixel color) {
        int found = 0;
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            found += image.rgba[i + 3] > 250 && std::abs(image.rgba[i] - color.r) <= 6 &&
                     std::abs(image.rgba[i + 1] - color.g) <= 6 && std::abs(image.rgba[i + 2] - color.b) <= 6;
        }
        return found;
    };
    for (const std::string& path : portraits) {
        SCOPED_TRACE(path);
        const engine::PixelImage image = Decode(path);
        // A wrong size stops the test here, before the corner reads at 599 and 999 could fall
        // outside the picture.
        ASSERT_EQ(image.width, 600);
        ASSERT_EQ(image.height, 1000);
        for (const auto& corner : {image.At(0, 0), image.At(599, 0), image.At(0, 999), image.At(599, 999)})
            EXPECT_EQ(corner.a, 0);
        if (path.find("character/Velkie/") != std::string::npos) {
            // Of 600 * 1000 = 600000 pixels, 20000 is about 3.3 percent and 1000 about 0.17
            // percent.
            EXPECT_GE(count(image, kHairLilac), 20000);
            EXPECT_GE(count(image, kStarGold), 1000);
        }
    }
}

}  // namespace
}  // namespace ScenesScripts::GalPlot
