/*
 * Runs GameDataManager's synchronisation routine against a local service and checks what reaches
 * the save file, the upload forms, the log and the player's messages. A pass comes at 0 s and then
 * every 3 s: it writes the record in memory to the file and, for an account, uploads the same text
 * scrambled. Sign-in, LoadSucceeded and GameData must be in place before the routine starts, since
 * they decide whether a pass does anything. Failed uploads add up in ErrorTimes until the fifth
 * ends uploading, while a failed save is retried on the next pass.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/ProcessRoutines.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/save/GameDataManager.h"
#include "game/save/UploadScrambler.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/game/save/CloudSaveTestSupport.h"
#include "tests/support/FullDisk.h"

namespace {

using cloud_test::CloudFixture;
using cloud_test::Record;
using GameManager::GameDataManager;
using GameManager::ToJson;

// The scrambled form worked out here without the code under test: XOR with K, two upper-case hex
// digits per byte, then 9 characters of the token's MD5 from offset P.
std::string Scrambled(const std::string& text, unsigned k, const std::string& md5OfToken, std::size_t p) {
    std::string hex;
    // The byte is taken as unsigned because the UTF-8 bytes of a name such as "小明" are above 0x7F;
    // as negative chars they would widen to more than two hex digits.
    for (unsigned char byte : text) {
        char digits[3];
        // With K = 0x5A the opening brace 0x7B becomes 0x21 and is written as "21". The buffer
        // holds two digits and the terminator.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(byte ^ k));
        hex += digits;
    }
    // For the MD5 of "abc" and P = 3 the nine characters are "150983cd2", which the loop below
    // turns into "150983CD2".
    std::string check = md5OfToken.substr(p, 9);
    for (char& c : check) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex + check;
}

// MD5("abc"), a published test vector.
constexpr const char* kMd5OfAbc = "900150983cd24fb0d6963f7d28e17f72";

std::string Unscrambled(const std::string& value, unsigned k) {
    std::string text;
    // A text of n bytes gives 2n + 9 characters, so the loop ends after n pairs and leaves the
    // nine check characters unread. XOR with the same K restores the byte.
    for (std::size_t i = 0; i + 9 < value.size(); i += 2) {
        text += static_cast<char>(std::stoi(value.substr(i, 2), nullptr, 16) ^ k);
    }
    return text;
}

void StartRoutine(CloudFixture& fixture) {
    // The routine belongs to the harness's engine, so the seconds that a test passes to
    // RunWithNetwork decide how many passes it makes.
    fixture.harness->engine().Service<engine::ProcessRoutines>().Start(
        GameDataManager::SynchronizationData());
}

TEST(GameDataSyncTest, EncryptXorsTheTextAndAppendsTheTokensCheckCharacters) {
    testing_support::TempDir data;
    engine::Platform::Configure(
        {.dataDir = data.Path()},
        engine::Settings::FromText("[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n", {}));
    // An empty text has no hex pairs, so just the check characters remain: nine digits of the MD5
    // from offset 3, in upper case.
    EXPECT_EQ(GameDataManager::Encrypt("", "abc"), "150983CD2");
    const std::string record = ToJson(Record("小明", 8, 42));
    EXPECT_EQ(GameDataManager::Encrypt(record, "abc"), Scrambled(record, 0x5A, kMd5OfAbc, 3));
    EXPECT_EQ(GameDataManager::ComputeMD5Hash("abc"), kMd5OfAbc);
    EXPECT_EQ(GameDataManager::ByteToHex({}), "");
}

// K has to fit one byte, in decimal or in hex. P may go up to 23, because nine characters are cut
// from the 32 digits of an MD5: 23 + 9 = 32 fits and 24 + 9 = 33 does not. Trailing characters, as
// in "3x", spoil the number.
TEST(GameDataSyncTest, TheScramblerIsOnlyTakenFromCompleteValidSettings) {
    EXPECT_EQ(GameManager::UploadScrambler::Parse("90", "23").K, 90);
    EXPECT_EQ(GameManager::UploadScrambler::Parse("0xff", "0").K, 255);
    EXPECT_EQ(GameManager::UploadScrambler::Parse("0x5A", "7").P, 7u);
    for (const auto& [k, p] : std::vector<std::pair<std::string, std::string>>{{"", "3"},
                                                                               {"5", ""},
                                                                               {"256", "3"},
                                                                               {"0x100", "3"},
                                                                               {"-1", "3"},
                                                                               {"5", "24"},
                                                                               {"abc", "3"},
                                                                               {"5", "3x"}}) {
        EXPECT_THROW(GameManager::UploadScrambler::Parse(k, p), GameManager::UploadScramblerError)
            << k << "/" << p;
    }
    testing_support::TempDir data;
    engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
    // Missing settings do not stop the platform from being configured; the error comes when a text
    // is to be scrambled.
    EXPECT_THROW(GameDataManager::Encrypt("{}", "abc"), GameManager::UploadScramblerError);
}

TEST(GameDataSyncTest, ASignedInLocalPlayersRecordReachesTheFileEveryThreeSeconds) {
    CloudFixture fixture;
    fixture.SignIn("local");
    fixture.WriteSaveFile(ToJson(Record("file", 8, 1)));
    // The load has to finish first, because the routine writes nothing until a record has been
    // read.
    net_test::Await(*fixture.harness, GameDataManager::StartLoad());
    StartRoutine(fixture);
    EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Money, 1);
    GameDataManager::GameData.Money = 2;
    // The extra 0.1 s carries the run past the pass at 3 s. The next 3.0 s then end at 6.1 s, just
    // beyond the pass at 6 s.
    net_test::RunWithNetwork(*fixture.harness, 3.1);
    EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Money, 2);
    GameDataManager::GameData.Money = 3;
    net_test::RunWithNetwork(*fixture.harness, 3.0);
    EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Money, 3);
    EXPECT_TRUE(fixture.SyncForms().empty());  // local play uploads nothing
}

TEST(GameDataSyncTest, NothingIsWrittenWhileSignedOutOrAfterALoadThatReadNoRecord) {
    {
        // The inner block ends this fixture before the next one is made, since both work on the
        // same static manager and platform.
        CloudFixture signedOut;
        signedOut.SignIn("local", "False");
        signedOut.WriteSaveFile(ToJson(Record("file", 8, 1)));
        net_test::Await(*signedOut.harness, GameDataManager::StartLoad());
        StartRoutine(signedOut);
        // Seven seconds cover the passes at 0, 3 and 6 s, so an unchanged file means that three
        // chances to write were passed over.
        net_test::RunWithNetwork(*signedOut.harness, 7);
        EXPECT_EQ(signedOut.ReadSaveFile(), ToJson(Record("file", 8, 1)));
    }
    CloudFixture corrupt;
    corrupt.SignIn("account");
    // The text breaks off and cannot be parsed, so the load yields no record. Saving the one in
    // memory would replace the player's damaged file with an empty game.
    corrupt.WriteSaveFile("{\"Money\":");
    net_test::Await(*corrupt.harness, GameDataManager::StartLoad());
    StartRoutine(corrupt);
    net_test::RunWithNetwork(*corrupt.harness, 7);
    EXPECT_EQ(corrupt.ReadSaveFile(), "{\"Money\":");
    EXPECT_TRUE(corrupt.SyncForms().empty());
}

TEST(GameDataSyncTest, AnAccountsRecordIsUploadedScrambled) {
    CloudFixture fixture;
    fixture.SignIn("account", "True", "abc");
    fixture.WriteSaveFile(ToJson(Record("file", 8, 1)));
    fixture.SetUserDataReply(R"({"status":"failure","value":null})");
    // Memory and file hold different records, so the upload shows which of them is sent. Setting
    // LoadSucceeded by hand stands for a finished load.
    GameDataManager::GameData = Record("memory", 9, 4);
    GameDataManager::LoadSucceeded = true;
    engine::LogCapture log;
    StartRoutine(fixture);
    // Half a second takes in the pass at 0 s and not the one at 3 s, hence exactly one form.
    net_test::RunWithNetwork(*fixture.harness, 0.5);
    const auto forms = fixture.SyncForms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].at("token"), "abc");
    EXPECT_EQ(forms[0].at("key"), "GameUserJsonData");
    // The pass has just rewritten the file from memory, so scrambling the file's text
    // independently must give the uploaded value. The next check goes the other way, from the
    // upload back to JsonGameData.
    EXPECT_EQ(forms[0].at("value"), Scrambled(fixture.ReadSaveFile(), 0x5A, kMd5OfAbc, 3));
    EXPECT_EQ(Unscrambled(forms[0].at("value"), 0x5A), GameDataManager::JsonGameData);
    EXPECT_TRUE(log.Contains("同步结果:{\"status\":\"success\"}"));
    EXPECT_EQ(GameDataManager::ErrorTimes, 0);
}

TEST(GameDataSyncTest, TheFifthFailedUploadStopsTheRoutineWithAMessage) {
    CloudFixture fixture;
    fixture.SignIn("account");
    // The service is reachable but answers with a status other than success, which counts as a
    // failed upload too.
    fixture.SetSyncReply(R"({"status":"expired"})");
    GameDataManager::LoadSucceeded = true;
    // A loading overlay is put up beforehand to show that the first four failures leave it alone
    // and the fifth takes it down.
    GameDataManager::Loading = std::make_unique<Common::PopupManager::ShowLoading>("");
    StartRoutine(fixture);
    net_test::RunWithNetwork(*fixture.harness, 11);  // uploads at 0, 3, 6 and 9 s
    EXPECT_EQ(fixture.SyncForms().size(), 4u);
    EXPECT_EQ(GameDataManager::ErrorTimes, 4);
    EXPECT_TRUE(GameDataManager::Loading->overlay()->activeSelf());
    EXPECT_TRUE(fixture.Messages().empty());

    // This brings the total to 13 s, past the fifth upload at 12 s. The counter returns to 0 once
    // the message has been shown.
    net_test::RunWithNetwork(*fixture.harness, 2);
    EXPECT_EQ(fixture.SyncForms().size(), 5u);
    EXPECT_EQ(GameDataManager::ErrorTimes, 0);
    const auto messages = fixture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "错误");
    EXPECT_EQ(messages[0].content,
              "与服务器通讯失败！同步存档将失效。请登出账号重新登录。错误信息：登录信息失效！");
    EXPECT_FALSE(GameDataManager::Loading->overlay()->activeSelf());
    // Uploads stop; the record the player is using still reaches the file.
    GameDataManager::GameData.Money = 77;
    // Nine more seconds would have held three further uploads. The count stays at five, yet the
    // new Money is saved.
    net_test::RunWithNetwork(*fixture.harness, 9);
    EXPECT_EQ(fixture.SyncForms().size(), 5u);
    EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Money, 77);
}

TEST(GameDataSyncTest, AFailedSaveIsToldOncePerStreakRetriedAndLeavesTheOldFileWhole) {
    struct Case {
        const char* name;
        // Makes the next saves fail until the returned undo runs.
        std::function<std::function<void()>(CloudFixture&)> fail;
    };
    const std::vector<Case> cases = {
        {"full disk",
         [](CloudFixture&) {
             // The disk stays full as long as this object lives. It is shared because a
             // std::function needs a callable that can be copied; once the setup lambda has
             // returned, the undo holds the last reference and ends the condition by dropping it.
             auto full = std::make_shared<testing_support::FullDisk>();
             return [full]() mutable { full.reset(); };
         }},
        // A folder that cannot be written, even by root: its place is taken by a regular file.
        {"folder that cannot be written", [](CloudFixture& fixture) {
             // Path is static, so its value is copied before it is redirected and the undo puts
             // the copy back.
             const std::filesystem::path saved = GameDataManager::Path;
             std::ofstream(fixture.data / "not-a-folder") << "x";
             GameDataManager::Path = fixture.data / "not-a-folder" / "gameData.json";
             return [saved] { GameDataManager::Path = saved; };
         }}};
    for (const Case& c : cases) {
        CloudFixture fixture;
        fixture.SignIn("local");
        fixture.WriteSaveFile(ToJson(Record("file", 8, 1)));
        net_test::Await(*fixture.harness, GameDataManager::StartLoad());
        // The file's text is taken before the failure is switched on, for the comparison after the
        // failed saves.
        const std::string before = fixture.ReadSaveFile();
        std::function<void()> undo = c.fail(fixture);
        StartRoutine(fixture);
        GameDataManager::GameData.Money = 2;
        net_test::RunWithNetwork(*fixture.harness, 9.5);  // saves at 0, 3, 6 and 9 s: all fail
        // SaveNow reports the failure by its result and does not throw. It falls in the same
        // streak, so the message count checked below is still one.
        EXPECT_FALSE(GameDataManager::SaveNow()) << c.name;
        EXPECT_TRUE(GameDataManager::SaveFailing) << c.name;
        const auto messages = fixture.Messages();
        ASSERT_EQ(messages.size(), 1u) << c.name << ": once, not every 3 s";
        EXPECT_EQ(messages[0].title, "错误");
        EXPECT_TRUE(messages[0].content.starts_with("存档保存失败，游戏进度暂未保存，将自动重试。错误信息："))
            << messages[0].content;
        EXPECT_EQ(fixture.ReadSaveFile(), before) << c.name;

        // Once the disk takes writes again, the next periodic save gets through.
        undo();
        // The run so far is 9.5 s long; three more seconds reach 12.5 s and take in the pass at 12
        // s.
        net_test::RunWithNetwork(*fixture.harness, 3);
        EXPECT_FALSE(GameDataManager::SaveFailing) << c.name;
        EXPECT_EQ(GameManager::UserInfoFromJson(fixture.ReadSaveFile()).Money, 2) << c.name;
        EXPECT_NE(engine::GameObject::Find("Popup_DynamicIsland"), nullptr)
            << c.name << ": told it works again";
        // The recovery is told through the other popup, so the number of error messages has not
        // grown.
        EXPECT_EQ(fixture.Messages().size(), 1u) << c.name;
    }
}

TEST(GameDataSyncTest, WithoutAScramblerTheFifthFailureSaysItIsASettingOfThisInstallation) {
    CloudFixture fixture("");  // no scrambler settings
    fixture.SignIn("account");
    GameDataManager::LoadSucceeded = true;
    StartRoutine(fixture);
    // Thirteen seconds cover the attempts at 0, 3, 6, 9 and 12 s. Each fails at the scrambling
    // step, before a request is made, and the fifth brings the message.
    net_test::RunWithNetwork(*fixture.harness, 13);
    EXPECT_TRUE(fixture.SyncForms().empty()) << "nothing is sent unscrambled";
    const auto messages = fixture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "错误");
    // Not the advice to sign in again, which cannot help.
    EXPECT_TRUE(messages[0].content.starts_with("同步存档将失效：本机安装的设置中")) << messages[0].content;
    EXPECT_NE(messages[0].content.find("upload.scrambler_k"), std::string::npos);
    EXPECT_EQ(messages[0].content.find("重新登录"), std::string::npos);
}

TEST(GameDataSyncTest, FailuresAreCountedForUnreachableServicesAndAMissingScrambler) {
    struct Case {
        std::string settings;
        bool serverUp;
        const char* logged;
    };
    for (const Case& c : {Case{cloud_test::kScrambler, false, "请求失败。"},
                          Case{"", true, "The upload scrambler is not configured"}}) {
        CloudFixture fixture(c.settings);
        if (!c.serverUp) {
            // A service address where nobody listens.
            int closedPort = 0;
            {
                // The server lives just long enough to be given a free port. When the block ends
                // nothing listens there, so a connection is refused at once and the test has no
                // time-out to wait for.
                testing_support::LocalHttpServer gone;
                closedPort = gone.port();
            }
            // Configuring again replaces the fixture's settings, so the scrambler lines are
            // repeated. Without them this case would fail for want of a scrambler and not for want
            // of a service.
            engine::Platform::Configure(
                {.dataDir = fixture.data.Path()},
                engine::Settings::FromText("[services]\ngame_url = http://127.0.0.1:" +
                                               std::to_string(closedPort) + "\n" + c.settings,
                                           {}));
        }
        fixture.SignIn("account");
        GameDataManager::LoadSucceeded = true;
        StartRoutine(fixture);
        net_test::RunWithNetwork(*fixture.harness, 4);
        // Four seconds hold the attempts at 0 and 3 s, which makes two failures and stays below
        // the fifth, where the counter would start over.
        EXPECT_EQ(GameDataManager::ErrorTimes, 2) << c.logged;
        EXPECT_TRUE(fixture.SyncForms().empty()) << c.logged;
        EXPECT_TRUE(std::filesystem::exists(fixture.SaveFile()));  // the file is still written
        const auto logs = fixture.FilesStartingWith("log");
        ASSERT_EQ(logs.size(), 1u);
        std::string logged;
        // The files of the log folder are joined into one text, so it does not matter which of
        // them took the line.
        for (const auto& day : std::filesystem::directory_iterator(logs[0])) {
            std::ifstream file(day.path(), std::ios::binary);
            logged += std::string(std::istreambuf_iterator<char>(file), {});
        }
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_NE(logged.find("] error : "), std::string::npos) << logged;
    }
}

}  // namespace
