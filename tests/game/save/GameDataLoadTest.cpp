/*
 * Runs the save record's load against a real file and a local service, and checks which record
 * ends up in memory, what the player is told and whether the session may be saved. A test prepares
 * sign-in, file and reply, runs Load to its end, then reads GameDataManager's statics and the open
 * popups. LoadSucceeded is the central result: when it is false, SaveNow refuses, so neither an
 * unreadable file nor a cloud copy that could not be fetched gets overwritten. The last test goes
 * through the bootstrap object instead and follows the routine it starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/async/ProcessRoutines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/frame/BootstrapTemplate.h"
#include "game/frame/ServerManager.h"
#include "game/save/GameDataManager.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/game/save/CloudSaveTestSupport.h"
#include "tests/support/Fifo.h"

namespace {

using cloud_test::CloudFixture;
using cloud_test::Record;
using GameManager::GameDataManager;
using GameManager::ToJson;

// The load's error popups begin with this text, then name the failing step, then give the message
// after " 错误信息:".
constexpr const char* kLoadErrorStart = "加载数据错误，请截屏发送至客服。将使用本地数据。行号：";

// Does not clear the statics first. A test can therefore put a "memory" record in GameData and see
// afterwards whether the load replaced it or left it.
void Load(CloudFixture& fixture) { net_test::Await(*fixture.harness, GameDataManager::StartLoad()); }

// The service may send the record as a nested object or as a string that holds JSON. For the
// string form, dump() adds the quotes and escapes the inner ones.
std::string UserDataReply(const GameManager::Model_UserInfo& record, bool asObject) {
    const std::string json = ToJson(record);
    if (asObject) return R"({"status":"success","value":)" + json + "}";
    return R"({"status":"success","value":)" + nlohmann::json(json).dump() + "}";
}

TEST(GameDataLoadTest, LocalPlayTakesTheFilesRecordWithoutAsking) {
    CloudFixture fixture;
    fixture.SignIn("local");
    // The money is set as well as the name, so the comparison below shows that more than the name
    // came through.
    fixture.WriteSaveFile(ToJson(Record("file", 8, 5)));
    Load(fixture);
    EXPECT_EQ(GameDataManager::GameData, Record("file", 8, 5));
    EXPECT_EQ(fixture.UserDataRequests(), 0u);
    EXPECT_TRUE(fixture.Messages().empty());
    EXPECT_EQ(GameDataManager::Path, fixture.SaveFile());
    EXPECT_TRUE(GameDataManager::LoadSucceeded);
    // The load also writes the current time into the settings, even when it does not ask the
    // service.
    const auto now = GameManager::ServerManager::Config::GameCommonConfig->GetValue("Test", "Now");
    EXPECT_FALSE(now.value_or("").empty());
}

TEST(GameDataLoadTest, AnAccountKeepsWhicheverCopyWasSavedLater) {
    struct Case {
        int serverHour;
        bool asObject;
        const char* winner;
    };
    // The file is saved at hour 8. A server copy from 9 wins in either form, one from 7 loses, and
    // at 8 the tie goes to the file.
    for (const Case& c :
         {Case{9, false, "server"}, Case{9, true, "server"}, Case{7, false, "file"}, Case{8, true, "file"}}) {
        // A new fixture for each case gives an empty folder, cleared statics and a request count
        // that starts at zero.
        CloudFixture fixture;
        fixture.SignIn("account");
        fixture.WriteSaveFile(ToJson(Record("file", 8)));
        fixture.SetUserDataReply(UserDataReply(Record("server", c.serverHour), c.asObject));
        Load(fixture);
        EXPECT_EQ(GameDataManager::GameData.Name, c.winner) << c.serverHour;
        EXPECT_EQ(fixture.UserDataRequests(), 1u);
        EXPECT_TRUE(fixture.Messages().empty());
        // The load never writes: a winning server copy stays in memory until the next save.
        EXPECT_EQ(fixture.ReadSaveFile(), ToJson(Record("file", 8)));
    }
}

TEST(GameDataLoadTest, BadServerRepliesLeaveTheLocalRecordAndTheFile) {
    // Each case pairs a reply with text the popup must contain. The first two fail on the reply
    // itself. A broken string, an array or an out-of-range LoveLevel passes as a reply and fails
    // only when the value is read as a record. Three million nested brackets are stopped by the
    // depth limit of 256.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"status":"failure"})", "服务器异常，API返回值非success。"},
        {"not json at all", "not a JSON object"},
        {R"({"status":"success","value":"{broken"})", "StartLoad/ParseServerRecord"},
        {R"({"status":"success","value":[1]})", "StartLoad/ParseServerRecord"},
        {R"({"status":"success","value":)" + std::string(3'000'000, '[') + std::string(3'000'000, ']') + "}",
         "StartLoad/ParseServerReply 错误信息:The game service's reply is nested deeper than 256 levels"},
        {R"({"status":"success","value":{"Name":"小明","LoveLevel":3.4e38}})", "StartLoad/ParseServerRecord"},
    };
    for (const auto& [reply, expected] : cases) {
        CloudFixture fixture;
        fixture.SignIn("account");
        fixture.WriteSaveFile(ToJson(Record("file", 8)));
        fixture.SetUserDataReply(reply);
        // Neither the file's record nor a blank one, so the name "file" below proves that the load
        // took the local copy after the failure.
        GameDataManager::GameData = Record("memory", 1);
        Load(fixture);
        EXPECT_EQ(GameDataManager::GameData.Name, "file") << reply;
        EXPECT_EQ(fixture.ReadSaveFile(), ToJson(Record("file", 8))) << reply;
        const auto messages = fixture.Messages();
        // ASSERT and not EXPECT, because the lines below index the first message.
        ASSERT_EQ(messages.size(), 1u) << reply;
        EXPECT_EQ(messages[0].title, "错误");
        EXPECT_TRUE(messages[0].content.starts_with(kLoadErrorStart)) << messages[0].content;
        EXPECT_NE(messages[0].content.find(" 错误信息:"), std::string::npos);
        EXPECT_NE(messages[0].content.find(expected), std::string::npos) << messages[0].content;
    }
}

TEST(GameDataLoadTest, AServiceThatNeverEndsItsReplyEndsTheLoadWithTheTimeOutText) {
    // A POST time-out shorter than the 15 s of the default, through the deployment setting.
    CloudFixture fixture(std::string("post_timeout = 0.3\n") + cloud_test::kScrambler);
    // A byte every 20 ms keeps the connection active, well inside the 0.3 s limit, so a limit on
    // silence alone would not fire. The load ends only if the whole exchange is timed.
    fixture.DripUserData();
    fixture.SignIn("account");
    fixture.WriteSaveFile(ToJson(Record("file", 8)));
    Load(fixture);
    EXPECT_EQ(fixture.UserDataRequests(), 1u);
    EXPECT_EQ(GameDataManager::GameData.Name, "file");
    // The local record is good, so the session can be saved although the service could not be
    // reached.
    EXPECT_TRUE(GameDataManager::LoadSucceeded);
    const auto messages = fixture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].content.starts_with(kLoadErrorStart)) << messages[0].content;
    EXPECT_NE(messages[0].content.find("Request timed out."), std::string::npos) << messages[0].content;
}

TEST(GameDataLoadTest, WithoutAFileANonJsonReplyGivesANewRecordSilently) {
    CloudFixture fixture;
    fixture.SignIn("local", "False");
    // Plain text, not JSON. For local play this is no error: there is no account whose cloud copy
    // could be lost.
    fixture.SetUserDataReply("Request timed out.");
    GameDataManager::GameData = Record("memory", 1);
    Load(fixture);
    // The "memory" record is gone: local play with no file starts from defaults and does not keep
    // what was there.
    EXPECT_EQ(GameDataManager::GameData, GameManager::Model_UserInfo());
    EXPECT_TRUE(fixture.Messages().empty());
    EXPECT_EQ(fixture.UserDataRequests(), 1u);  // asked even for local play
    EXPECT_TRUE(GameDataManager::LoadSucceeded);
    // The new record exists only in memory until something saves it.
    EXPECT_FALSE(std::filesystem::exists(fixture.SaveFile()));
}

TEST(GameDataLoadTest, WithoutAFileAnAccountWhoseCopyCannotBeHadIsNeverGivenAWritableBlankRecord) {
    CloudFixture fixture;
    fixture.SignIn("account");
    fixture.SetUserDataReply("<html>gateway</html>");
    Load(fixture);
    EXPECT_EQ(GameDataManager::GameData, GameManager::Model_UserInfo());
    // The record in memory is blank while the cloud may hold a real one. This flag is what
    // separates the case from local play, where the same blank record may be saved.
    EXPECT_FALSE(GameDataManager::LoadSucceeded);
}

TEST(GameDataLoadTest, WithoutAFileTheServersRecordIsTakenAndAnnounced) {
    CloudFixture fixture;
    fixture.SignIn("account");
    // With no local file there is nothing to compare times with, so the early hour does not
    // matter.
    fixture.SetUserDataReply(UserDataReply(Record("server", 3, 70), false));
    Load(fixture);
    EXPECT_EQ(GameDataManager::GameData, Record("server", 3, 70));
    const auto messages = fixture.Messages();
    // The player is told here because the record came from the cloud. When a file exists and the
    // server copy wins, no popup opens.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "同步成功");
    EXPECT_EQ(messages[0].content, "成功同步数据。");
}

TEST(GameDataLoadTest, WithoutAFileANonSuccessReplyFailsForAnAccountOnly) {
    // The same refusal under both sign-ins: an account may have a cloud copy that could be lost,
    // local play has none.
    for (const std::string loginType : {"account", "local"}) {
        CloudFixture fixture;
        fixture.SignIn(loginType);
        fixture.SetUserDataReply(R"({"status":"failure"})");
        GameDataManager::GameData = Record("memory", 1);
        Load(fixture);
        const auto messages = fixture.Messages();
        if (loginType == "account") {
            // Unlike local play below, the account keeps the record already in memory and gets no
            // blank one.
            EXPECT_EQ(GameDataManager::GameData, Record("memory", 1));
            ASSERT_EQ(messages.size(), 1u);
            // The player learns that this session is not saved, and why.
            EXPECT_EQ(messages[0].content, std::string(kLoadErrorStart) +
                                               "NoLocalData 错误信息:服务器异常\n" +
                                               GameDataManager::NotSavedReason);
            EXPECT_EQ(GameDataManager::NotSavedReason,
                      "无法读取云端存档，为免覆盖云端存档，本次游戏进度不会保存。原因：服务器异常");
            EXPECT_FALSE(GameDataManager::LoadSucceeded);
        } else {
            // The refusal is ignored for local play and the "memory" record gives way to defaults
            // without a word.
            EXPECT_EQ(GameDataManager::GameData, GameManager::Model_UserInfo());
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST(GameDataLoadTest, ADamagedFileIsCopiedAsideOnceAndTheNewRecordIsSavedOverIt) {
    CloudFixture fixture;
    fixture.SignIn("local");
    // Cut off inside a string, as a write that stopped halfway would leave it.
    const std::string damaged = "{\"Name\":\"half";
    fixture.WriteSaveFile(damaged);
    GameDataManager::GameData = Record("memory", 1);
    Load(fixture);
    // Its content safe beside it, the file is as good as none: local play starts afresh, and saves.
    EXPECT_EQ(GameDataManager::GameData, GameManager::Model_UserInfo());
    EXPECT_TRUE(GameDataManager::LoadSucceeded);
    EXPECT_EQ(fixture.ReadSaveFile(), damaged) << "the load itself writes nothing";
    // The part after the prefix is not fixed here. The test takes the name from the folder and
    // then looks for it in the popup.
    const auto aside = fixture.FilesStartingWith("gameData.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream copy(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), damaged);
    const auto messages = fixture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "错误");
    EXPECT_TRUE(messages[0].content.starts_with(std::string(kLoadErrorStart) + "StartLoad/ParseSaveFile"));
    EXPECT_TRUE(messages[0].content.ends_with("\n已备份为 " + aside[0].filename().string()))
        << messages[0].content;

    // The next start finds the same damage: it names the same copy and makes no other.
    GameDataManager::LoadSucceeded = false;
    Load(fixture);
    // Compares the paths, not just the count, so replacing the first copy with one of another name
    // would fail too.
    EXPECT_EQ(fixture.FilesStartingWith("gameData.json.corrupt-"), aside);
    // The popup of the first load may still be open, so only the newest message belongs to this
    // load.
    EXPECT_TRUE(fixture.Messages().back().content.ends_with(aside[0].filename().string()));

    // Other damage gets a copy of its own.
    fixture.WriteSaveFile("[]");
    Load(fixture);
    EXPECT_EQ(fixture.FilesStartingWith("gameData.json.corrupt-").size(), 2u);

    // The name tells the saved record from the damaged "[]" that was in the file until now.
    GameDataManager::GameData.Name = "new";
    ASSERT_TRUE(GameDataManager::SaveNow());
    // SaveNow has replaced the damaged file. That is acceptable because its bytes were copied
    // aside by the load.
    EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Name, "new");
}

TEST(GameDataLoadTest, ADamagedFileOfAnAccountGivesWayToTheCloudCopyOrLeavesTheSessionUnsaved) {
    for (const bool cloudAnswers : {true, false}) {
        CloudFixture fixture;
        fixture.SignIn("account");
        fixture.WriteSaveFile("{\"Money\":");
        // Without this the service gives the fixture's default reply, status "failure".
        if (cloudAnswers) fixture.SetUserDataReply(UserDataReply(Record("server", 3, 70), false));
        GameDataManager::GameData = Record("memory", 1);
        Load(fixture);
        // An account asks the service even though a file exists, because that file yields no
        // record.
        EXPECT_EQ(fixture.UserDataRequests(), 1u);
        EXPECT_EQ(fixture.FilesStartingWith("gameData.json.corrupt-").size(), 1u);
        const auto messages = fixture.Messages();
        if (cloudAnswers) {
            EXPECT_EQ(GameDataManager::GameData, Record("server", 3, 70));
            EXPECT_TRUE(GameDataManager::LoadSucceeded);
            // Two popups in order: the damage to the file first, then the successful fetch from
            // the cloud.
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].title, "同步成功");
        } else {
            // A blank record must not replace the copy in the cloud.
            EXPECT_EQ(GameDataManager::GameData, Record("memory", 1));
            EXPECT_FALSE(GameDataManager::LoadSucceeded);
            EXPECT_FALSE(GameDataManager::SaveNow());
            // The refused save leaves the damaged text in place, so the next start meets the same
            // state and can ask the cloud again.
            EXPECT_EQ(fixture.ReadSaveFile(), "{\"Money\":");
            // The damage is reported first; the second popup says that progress will not be saved.
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_NE(messages[1].content.find("本次游戏进度不会保存"), std::string::npos)
                << messages[1].content;
        }
    }
}

TEST(GameDataLoadTest, WithoutAFileAnAccountIsToldWhenAndWhyTheSessionIsNotSaved) {
    struct Case {
        const char* name;
        std::string reply;
        bool drip;
        bool saved;
        const char* why;
    };
    // What counts is whether the service gave a clear answer. Success without a record, or with
    // null, says that the cloud holds nothing, so a blank record may be saved. A time-out or an
    // HTML page says nothing about the cloud, so saving stays off.
    for (const Case& c :
         {Case{"success without a record: nothing to lose", R"({"status":"success"})", false, true, ""},
          Case{"success with a null record", R"({"status":"success","value":null})", false, true, ""},
          Case{"a reply that never ends", "", true, false, "Request timed out."},
          Case{"not JSON", "<html>gateway</html>", false, false, "<html>gateway</html>"}}) {
        // The short time-out matters only to the case that never ends; the others answer at once.
        CloudFixture fixture(std::string("post_timeout = 0.3\n") + cloud_test::kScrambler);
        fixture.SignIn("account");
        if (c.drip) {
            fixture.DripUserData();
        } else {
            fixture.SetUserDataReply(c.reply);
        }
        Load(fixture);
        // The record is blank in all four cases, so the flag and the popup are the only signs of
        // the difference.
        EXPECT_EQ(GameDataManager::GameData, GameManager::Model_UserInfo()) << c.name;
        EXPECT_EQ(GameDataManager::LoadSucceeded, c.saved) << c.name;
        const auto messages = fixture.Messages();
        if (c.saved) {
            EXPECT_TRUE(messages.empty()) << c.name;
            EXPECT_TRUE(GameDataManager::NotSavedReason.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            // A warning and not an error. The reason ends with the time-out text, or with the
            // reply itself when it was not JSON.
            EXPECT_EQ(messages[0].title, "警告");
            EXPECT_EQ(
                messages[0].content,
                std::string("无法读取云端存档，为免覆盖云端存档，本次游戏进度不会保存。原因：") + c.why);
        }
    }
}

TEST(GameDataLoadTest, AFileThatCannotBeReadIsLeftAloneAndTheSessionIsNotSaved) {
    CloudFixture fixture;
    fixture.SignIn("local");
    // A folder in the file's place cannot be read, even by root.
    std::filesystem::create_directories(fixture.SaveFile() / "inside");
    Load(fixture);
    // Local play is no exception here: what stands in the file's place may still matter, so the
    // session must not write over it.
    EXPECT_FALSE(GameDataManager::LoadSucceeded);
    EXPECT_FALSE(GameDataManager::SaveNow());
    EXPECT_TRUE(std::filesystem::is_directory(fixture.SaveFile() / "inside"));
    // Damaged content can be copied aside and then replaced. Here no content could be read, so no
    // copy is made and saving is refused.
    EXPECT_TRUE(fixture.FilesStartingWith("gameData.json.corrupt-").empty());
    const auto messages = fixture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].content.starts_with(std::string(kLoadErrorStart) + "StartLoad/ReadSaveFile"));
    // The popup has two parts: the failing step on the first line, and after the line break the
    // consequence for this session.
    EXPECT_NE(messages[0].content.find("\n无法读取本地存档，为免覆盖它，本次游戏进度不会保存。原因："),
              std::string::npos)
        << messages[0].content;
}

TEST(GameDataLoadTest, ASettingsFileThatCannotBeWrittenDoesNotCostTheRecord) {
    CloudFixture fixture;
    fixture.SignIn("local");
    fixture.WriteSaveFile(ToJson(Record("file", 8, 5)));
    // The load notes its time in the settings; a folder in the settings file's place refuses it.
    const auto settings = fixture.data / "Config/GameCommonConfig.ini";
    // create_directories cannot make a folder where a regular file stands, so the file has to go
    // first.
    std::filesystem::remove(settings);
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it out
    // of the way either.
    std::filesystem::create_directories(settings / "blocker");
    Load(fixture);
    EXPECT_EQ(GameDataManager::GameData, Record("file", 8, 5));
    EXPECT_TRUE(GameDataManager::LoadSucceeded);
    // The failed note of the time is not worth a popup, since the record itself was read.
    EXPECT_TRUE(fixture.Messages().empty());
}

TEST(GameDataLoadTest, ARecordBeyondItsBoundsIsTreatedAsACorruptFile) {
    struct Case {
        std::string file;
        const char* step;
    };
    // The first three are well-formed JSON refused for their values: a name of 13 characters, a
    // LoveLevel that would still fit a float (whose largest value is about 3.4028e38), and the
    // lowest 64-bit integer. The last is refused by size, so its popup names the reading step and
    // not the parsing step.
    const std::vector<Case> cases = {
        {R"({"Name":"薇尔琪的好朋友小明同学你好"})", "StartLoad/ParseSaveFile"},
        {R"({"Name":"小明","LoveLevel":3.4e38})", "StartLoad/ParseSaveFile"},
        {R"({"Name":"小明","Money":-9223372036854775808})", "StartLoad/ParseSaveFile"},
        // A 5 MB nickname: refused before it is read whole.
        {R"({"Name":")" + std::string(5'000'000, 'n') + R"("})", "StartLoad/ReadSaveFile"},
    };
    for (const Case& c : cases) {
        CloudFixture fixture;
        fixture.SignIn("local");
        fixture.WriteSaveFile(c.file);
        GameDataManager::GameData = Record("memory", 1);
        Load(fixture);
        // Kept aside whole, the damaged file gives way to a new record, which may be saved.
        EXPECT_EQ(GameDataManager::GameData, GameManager::Model_UserInfo()) << c.step;
        EXPECT_TRUE(GameDataManager::LoadSucceeded);
        const auto aside = fixture.FilesStartingWith("gameData.json.corrupt-");
        // Only the first 60 characters go into a failure message, which keeps the 5 MB case from
        // flooding the output.
        ASSERT_EQ(aside.size(), 1u) << c.file.substr(0, 60);
        // Equal sizes show that the copy is complete, even for the file that was refused before it
        // was read whole.
        EXPECT_EQ(std::filesystem::file_size(aside[0]), c.file.size());
        const auto messages = fixture.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].content.starts_with(std::string(kLoadErrorStart) + c.step))
            << messages[0].content;
        EXPECT_NE(messages[0].content.find("已备份为 " + aside[0].filename().string()), std::string::npos)
            << messages[0].content;
    }
}

TEST(GameDataLoadTest, ASaveFileThatIsAPipeIsReportedWithoutWaitingOnIt) {
    CloudFixture fixture;
    fixture.SignIn("local");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. The
    // load has to look at the kind of file before it opens it.
    const testing_support::Fifo fifo(fixture.SaveFile());
    GameDataManager::GameData = Record("memory", 1);
    // If the load does wait on the pipe, the wait must end as a failed test and not as a hanging
    // one.
    try {
        Load(fixture);
    } catch (const std::runtime_error& error) {
        fifo.Release();  // frees the reader, so that the test ends
        FAIL() << error.what();
    }
    // The load could not tell what the file holds, so it neither blanks the record nor copies
    // anything aside.
    EXPECT_EQ(GameDataManager::GameData, Record("memory", 1));
    EXPECT_FALSE(GameDataManager::LoadSucceeded) << "nothing may be saved over it";
    // The pipe has been neither removed nor replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fixture.SaveFile()));
    const auto messages = fixture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].content.starts_with(std::string(kLoadErrorStart) + "StartLoad/ReadSaveFile"));
    EXPECT_NE(messages[0].content.find("is not a regular file"), std::string::npos) << messages[0].content;
}

TEST(GameDataLoadTest, TheBootstrapLoadsAndStartsOneUploadRoutineThatOutlivesIt) {
    CloudFixture fixture(cloud_test::kScrambler, engine::Platform::ResourceRoots());
    // The template must be registered before Instantiate can find it under its path below.
    GameManager::RegisterBootstrapTemplate(fixture.harness->engine().resources());
    fixture.SignIn("local");
    fixture.WriteSaveFile(ToJson(Record("file", 8, 5)));
    auto& routines = fixture.harness->engine().Service<engine::ProcessRoutines>();
    // Money 5 comes only from the file, since the fixture cleared the record, so it proves that
    // the load finished. The key shows that the upload routine was started as well.
    const auto loadedAndSyncing = [&] {
        return GameDataManager::GameData.Money == 5 &&
               routines.WasStarted(GameDataManager::SynchronizationKey);
    };

    engine::GameObject& first =
        fixture.harness->engine().resources().Instantiate("GameObject/Server/ServerManager");
    EXPECT_NE(first.GetComponent<GameDataManager>(), nullptr);
    // Limited by the clock and not by a number of steps, so a load that never finishes fails the
    // assertion below and does not loop for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!loadedAndSyncing() && std::chrono::steady_clock::now() < deadline) fixture.harness->Step();
    ASSERT_TRUE(loadedAndSyncing());

    // The routine belongs to the process: the bootstrap object going does not stop it.
    engine::Destroy(first);
    // The file still says 5, so finding 6 in it later shows that the routine saved after its
    // starter was destroyed.
    GameDataManager::GameData.Money = 6;
    // Time must really pass here, long enough for the routine to come round to at least one save.
    net_test::RunWithNetwork(*fixture.harness, 3.5);
    EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Money, 6);

    // A later bootstrap (after a sign-in) loads again but starts no second routine.
    fixture.harness->engine().resources().Instantiate("GameObject/Server/ServerManager");
    // Neither 5 nor 6, so a return to 6 can only mean that the second object read the file again.
    GameDataManager::GameData.Money = 0;
    const auto reloaded = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (GameDataManager::GameData.Money != 6 && std::chrono::steady_clock::now() < reloaded)
        fixture.harness->Step();
    EXPECT_EQ(GameDataManager::GameData.Money, 6);
    // Exactly one: the first routine is still alive after its bootstrap object went, and the
    // second bootstrap added none beside it.
    EXPECT_EQ(fixture.harness->engine().routines().CountOwnedBy(routines), 1u);
}

}  // namespace
