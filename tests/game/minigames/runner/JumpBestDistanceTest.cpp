/*
 * Checks how the runner's best distance is read from and written to the settings store.
 * JumpBestDistance finds the store through a static shared pointer, so each test installs its own,
 * backed by a temporary folder, and calls Read and Offer without passing it along. Warnings and
 * errors are observed through a log capture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "game/frame/ServerManager.h"
#include "game/minigames/runner/JumpBestDistance.h"
#include "tests/support/TempDir.h"

namespace ScenesScripts::MiniGame::Jump {
namespace {

using GameManager::ServerManager;

class JumpBestDistanceTest : public ::testing::Test {
protected:
    // Drops the shared store so that it does not carry over into the next test. This happens
    // before the folder member is destroyed.
    ~JumpBestDistanceTest() override { ServerManager::Config::GameCommonConfig.reset(); }
    void Open(const std::string& text) {
        const std::filesystem::path file = folder / "GameCommonConfig.ini";
        // Binary mode keeps the \r\n endings as written on every platform. The unnamed stream
        // closes at the end of the statement, so the text is on disk before IniConfig opens the
        // file.
        std::ofstream(file, std::ios::binary) << text;
        ServerManager::Config::GameCommonConfig = std::make_shared<Common::IniConfig>(file);
    }

    testing_support::TempDir folder;
};

TEST_F(JumpBestDistanceTest, ReadsTheStoredBestAndCountsAnythingElseAsNone) {
    const struct {
        const char* file;
        int best;
        bool warned;
    } cases[] = {
        {"", 0, false},
        {"[MiniGame_Jump]\r\nBestDistance=128\r\n", 128, false},
        {"[MiniGame_Jump]\r\nBestDistance=12 m\r\n", 0, true},
        {"[MiniGame_Jump]\r\nBestDistance=-5\r\n", 0, true},
        {"[MiniGame_Jump]\r\nBestDistance=99999999999\r\n", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Open(c.file);
        // A new capture for each case, made after the store is opened, so an earlier case's
        // warning cannot count for this one. "12 m" must not pass as 12, and 99999999999 does not
        // fit a 32-bit int.
        engine::LogCapture log;
        EXPECT_EQ(JumpBestDistance::Read(), c.best);
        EXPECT_EQ(log.Contains("best distance", engine::LogLevel::Warning), c.warned);
    }
    // With no store at all, reading gives 0 and even a longer run is refused.
    ServerManager::Config::GameCommonConfig.reset();
    EXPECT_EQ(JumpBestDistance::Read(), 0);
    EXPECT_FALSE(JumpBestDistance::Offer(10));
}

TEST_F(JumpBestDistanceTest, OnlyALongerRunReplacesTheBestAndTheFileFollows) {
    Open("");
    EXPECT_TRUE(JumpBestDistance::Offer(40));
    EXPECT_FALSE(JumpBestDistance::Offer(40));
    EXPECT_FALSE(JumpBestDistance::Offer(12));
    EXPECT_TRUE(JumpBestDistance::Offer(41));
    // A second IniConfig reads the file afresh, which proves that 41 reached the disk and not just
    // the store in memory.
    EXPECT_EQ(Common::IniConfig(folder / "GameCommonConfig.ini").GetValue("MiniGame_Jump", "BestDistance"),
              "41");
}

TEST_F(JumpBestDistanceTest, AStoreThatCannotBeWrittenKeepsItsBestAndSaysWhy) {
    // The store's folder is a file: nothing can be written there.
    std::ofstream(folder / "blocked") << "";
    ServerManager::Config::GameCommonConfig = std::make_shared<Common::IniConfig>(Common::IniConfig::FromText(
        folder / "blocked" / "GameCommonConfig.ini", "[MiniGame_Jump]\r\nBestDistance=7\r\n"));
    engine::LogCapture log;
    EXPECT_FALSE(JumpBestDistance::Offer(50));
    // The refused 50 must not linger in memory either: reading still gives 7.
    EXPECT_EQ(JumpBestDistance::Read(), 7);
    EXPECT_TRUE(log.Contains("was not kept", engine::LogLevel::Error));
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::Jump
