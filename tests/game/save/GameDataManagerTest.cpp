/*
 * Runs the save path of GameDataManager from the record in memory to the bytes on disk: repeated
 * plot entries are merged, the time is stamped, the record is serialised and gameData.json is
 * written. The manager's state is static, so the fixture points the platform at a fresh temporary
 * folder and empties GameData, JsonGameData and Path before and after a test. The tests put values
 * straight into GameData, call SaveDataToFile and compare the file with that shared state. A save
 * that fails has to throw and leave the earlier file as it was.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <limits>

#include "engine/platform/Platform.h"
#include "game/save/GameDataManager.h"
#include "game/save/SaveDataError.h"
#include "tests/support/TempDir.h"

namespace {

using GameManager::DateTime;
using GameManager::GameDataManager;
using GameManager::Model_PlotSatus;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

class GameDataManagerTest : public ::testing::Test {
protected:
    // Path is emptied so that the next save works out its place from the data folder configured
    // here.
    GameDataManagerTest() {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        GameDataManager::GameData = {};
        GameDataManager::JsonGameData.clear();
        GameDataManager::Path.clear();
    }
    // This body runs before the member `data` is destroyed, so the static Path is emptied while
    // the temporary folder still exists.
    ~GameDataManagerTest() override {
        GameDataManager::GameData = {};
        GameDataManager::JsonGameData.clear();
        GameDataManager::Path.clear();
    }

    testing_support::TempDir data;
};

// An id stays where it first appears and counts as done if one of its entries was done. In the
// first case "a" is false, true, false, which gives one "a" with true ahead of "b". The empty id
// is merged like the others.
TEST_F(GameDataManagerTest, RemoveDuplicatePlotsKeepsOneEntryPerIdAtItsFirstPlace) {
    struct Case {
        std::vector<Model_PlotSatus> before;
        std::vector<Model_PlotSatus> after;
    } cases[] = {
        {{{"a", false}, {"b", true}, {"a", true}, {"a", false}}, {{"a", true}, {"b", true}}},
        {{{"a", false}, {"a", false}}, {{"a", false}}},
        {{{"c", true}, {"b", false}, {"c", false}, {"b", true}}, {{"c", true}, {"b", true}}},
        {{{"", false}, {"x", false}, {"", true}}, {{"", true}, {"x", false}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        GameDataManager::GameData.PlotData = c.before;
        GameDataManager::RemoveDuplicatePlots();
        EXPECT_EQ(GameDataManager::GameData.PlotData, c.after);
    }
}

// White space around the object is allowed, but a valid JSON array, string, number or null is
// refused, as are two objects in a row.
TEST_F(GameDataManagerTest, IsValidJsonAcceptsOnlyAJsonObject) {
    EXPECT_TRUE(GameDataManager::IsValidJson("{}"));
    EXPECT_TRUE(GameDataManager::IsValidJson(" {\"Name\":\"x\",\"a\":[1,{}]} "));
    for (const char* text :
         {"", "   ", "{", "{\"a\":}", "[1,2]", "\"text\"", "42", "null", "{} {}", "{'a':1}"}) {
        EXPECT_FALSE(GameDataManager::IsValidJson(text)) << text;
    }
}

TEST_F(GameDataManagerTest, SaveWritesTheStampedRecordToGameDataJson) {
    GameDataManager::GameData.PlotData = {{"a", false}, {"a", true}};
    // The stamp is taken inside the save, so its exact value is unknown. Reading the clock on both
    // sides brackets it, and equality is allowed because two readings may fall on the same tick.
    const DateTime before = DateTime::FromUtc(std::chrono::system_clock::now());
    GameDataManager::SaveDataToFile();
    const DateTime after = DateTime::FromUtc(std::chrono::system_clock::now());

    const auto file = data / "gameData.json";
    EXPECT_EQ(GameDataManager::Path, file);
    const std::string text = ReadAll(file);
    EXPECT_EQ(text, GameDataManager::JsonGameData);
    EXPECT_EQ(GameDataManager::GameData.PlotData, (std::vector<Model_PlotSatus>{{"a", true}}));

    const auto stamp = GameDataManager::GameData.DataTime;
    EXPECT_EQ(stamp.Kind, GameManager::DateTimeKind::Utc);
    EXPECT_LE(before.Ticks, stamp.Ticks);
    EXPECT_LE(stamp.Ticks, after.Ticks);
    // The whole text is compared, which fixes the order of the properties, the absence of spaces
    // and the ".0" of a whole LoveLevel.
    EXPECT_EQ(text, "{\"DataTime\":\"" + GameManager::FormatIsoDateTime(stamp) +
                        "\",\"Name\":\"\",\"LoveLevel\":0.0,\"Money\":0,"
                        "\"PlotData\":[{\"id\":\"a\",\"isDone\":true}],\"UserPetInfo\":{\"PetName\":\"\","
                        "\"PetSelect\":\"\"}}");
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(GameManager::UserInfoFromJson(text), GameDataManager::GameData);
}

TEST_F(GameDataManagerTest, TwoSavesDifferOnlyInTheirTime) {
    GameDataManager::GameData.Name = "N";
    GameDataManager::GameData.LoveLevel = 1.0f;
    GameDataManager::SaveDataToFile();
    std::string first = ReadAll(data / "gameData.json");
    GameDataManager::SaveDataToFile();
    std::string second = ReadAll(data / "gameData.json");
    const auto withoutTime = [](std::string text) {
        // The searched text is 12 characters long, so `start` is the first character of the time;
        // the erase then runs up to the closing quote.
        const auto start = text.find("\"DataTime\":\"") + 12;
        return text.erase(start, text.find('"', start) - start);
    };
    EXPECT_EQ(withoutTime(first), withoutTime(second));
    EXPECT_NE(withoutTime(first).find("\"Name\":\"N\",\"LoveLevel\":1.0,"), std::string::npos);
}

TEST_F(GameDataManagerTest, AFailedSaveLeavesTheOldFileAndRaises) {
    const auto file = data / "gameData.json";
    GameDataManager::GameData.Name = "kept";
    GameDataManager::SaveDataToFile();
    const std::string good = ReadAll(file);

    // JSON has no infinity, so serialising fails and the good file must keep its bytes.
    GameDataManager::GameData.LoveLevel = std::numeric_limits<float>::infinity();
    EXPECT_THROW(GameDataManager::SaveDataToFile(), GameManager::SaveDataError);
    EXPECT_EQ(ReadAll(file), good);

    // A save file that cannot be replaced (its place is taken by a folder) raises too.
    GameDataManager::GameData.LoveLevel = 0.5f;
    // A Path that is already set is used as it stands. The inner folder lets the test see that the
    // failed save removed nothing.
    GameDataManager::Path = data / "blocked";
    std::filesystem::create_directories(data / "blocked" / "inside");
    EXPECT_THROW(GameDataManager::SaveDataToFile(), engine::EngineError);
    EXPECT_TRUE(std::filesystem::is_directory(data / "blocked" / "inside"));
    EXPECT_EQ(ReadAll(file), good);
}

}  // namespace
