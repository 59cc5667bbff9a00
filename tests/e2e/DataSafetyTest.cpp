// The whole app, headless, on data folders that went wrong: whatever happened to the files or the
// disk, the player reaches the lobby, is told what happened where they can read it, and loses no
// more than the damage itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/AtomicFileWriter.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/e2e/AppRun.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

namespace {

using namespace e2e;

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// Names the player in the lobby's name panel.
void Name(AppRun& run, const std::string& name) {
    ASSERT_TRUE(AppRun::Shown(kNamePanel));
    run.ClickWhenShown(kNameField);
    run.keyboard->Type(name);
    run.pointer->Click(kNameSet);
    ASSERT_TRUE(run.StepUntil([] { return !AppRun::Shown(kNamePanel); }));
    run.harness->Step();
}

TEST(DataSafetyTest, ADamagedSaveFileIsToldOnTheStartScreenAndTheNewRecordIsSavedOverIt) {
    testing_support::TempDir data;
    // A returning player whose save file got damaged.
    WriteFile(data / "Config/GameCommonConfig.ini",
              "[UserInfo]\r\nIsLogin=True\r\nLoginType=local\r\nIsReadInstructions=True\r\n");
    WriteFile(data / "gameData.json", "{\"Name\":\"半");
    AppRun run(data.Path());

    const std::string message = run.CloseMessage();
    EXPECT_EQ(run.Scene(), "Game-Init");
    const auto copies = FilesStartingWith(data.Path(), "gameData.json.corrupt-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(copies[0]), "{\"Name\":\"半");
    EXPECT_TRUE(message.starts_with("错误|加载数据错误")) << message;
    EXPECT_NE(message.find("已备份为 " + copies[0].filename().string()), std::string::npos) << message;

    run.ContinueToLobby();
    run.SettleLobby();
    ASSERT_NO_FATAL_FAILURE(Name(run, "重来"));
    EXPECT_EQ(ReadSaveFile(data / "gameData.json").value("Name", ""), "重来");
}

TEST(DataSafetyTest, ADuplicatedKeyInTheSettingsIsToldAndThePlayerStillReachesTheLobby) {
    testing_support::TempDir data;
    const std::string broken = "[UserInfo]\r\nIsReadInstructions=True\r\nIsReadInstructions=True\r\n";
    WriteFile(data / "Config/GameCommonConfig.ini", broken);
    AppRun run(data.Path());

    // The settings start empty, so the instructions come again, over the message.
    ASSERT_TRUE(run.StepUntil([] { return engine::testing::Pointer::ClickWouldReach(kInstructionsOk); }));
    run.harness->RunFor(kOpenedSeconds);
    run.pointer->Click(kInstructionsOk);
    const std::string message = run.CloseMessage();
    EXPECT_TRUE(message.starts_with("错误|设置文件无法读取，已改用默认设置：")) << message;
    EXPECT_NE(message.find((data / "Config/GameCommonConfig.ini").string() + "', line 3"), std::string::npos)
        << message;
    const auto copies = FilesStartingWith(data / "Config", "GameCommonConfig.ini.corrupt-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(copies[0]), broken);

    run.ContinueToLobby();
    EXPECT_EQ(Common::IniConfig(data / "Config/GameCommonConfig.ini").GetValue("UserInfo", "IsLogin"),
              "True");
}

TEST(DataSafetyTest, AFullDiskAtTheFirstStartStillLeadsToTheLobbyAndSaysWhy) {
    testing_support::TempDir data;
    testing_support::FullDisk full;
    AppRun run(data.Path());

    ASSERT_TRUE(run.StepUntil([] { return engine::testing::Pointer::ClickWouldReach(kInstructionsOk); }));
    run.harness->RunFor(kOpenedSeconds);
    run.pointer->Click(kInstructionsOk);
    const std::string tables = run.CloseMessage();
    EXPECT_TRUE(tables.starts_with("错误|数据表无法写入：")) << tables;

    run.ClickWhenShown(kStartButton);
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "Game-Lobby" && AppRun::Shown(kUserName); }));
    const std::string settings = run.CloseMessage();
    EXPECT_TRUE(settings.starts_with("错误|设置无法保存：")) << settings;
    run.SettleLobby();
    ASSERT_NO_FATAL_FAILURE(Name(run, "小星"));
    EXPECT_EQ(run.TextOf(kUserName), "小星");
}

TEST(DataSafetyTest, AFullDiskLaterKeepsTheRecordAndTellsOnceThatSavesFail) {
    testing_support::TempDir data;
    {
        AppRun first(data.Path());
        first.EnterLobby();
        first.SettleLobby();
        ASSERT_NO_FATAL_FAILURE(Name(first, "小星"));
    }
    const std::string before = engine::ReadWholeFile(data / "gameData.json");

    testing_support::FullDisk full;
    AppRun second(data.Path());
    // The first save after the load fails at once: the start screen says so. Nothing else needed
    // writing on the way (the tables and settings are as they were).
    const std::string message = second.CloseMessage();
    EXPECT_EQ(second.Scene(), "Game-Init");
    EXPECT_TRUE(message.starts_with("错误|存档保存失败")) << message;
    second.ContinueToLobby();
    second.SettleLobby();
    EXPECT_FALSE(AppRun::Shown(kNamePanel));
    EXPECT_EQ(second.TextOf(kUserName), "小星");
    second.harness->RunFor(3 * kSavePeriodSeconds);
    EXPECT_FALSE(AppRun::Shown(kMessage)) << "told once, not at every attempt";
    EXPECT_EQ(engine::ReadWholeFile(data / "gameData.json"), before);
}

}  // namespace
