/*
 * Starts the server bootstrap against a temporary data folder and checks the stores and the
 * network session it places in ServerManager. Some tests instantiate the bootstrap object, others
 * call ServerManager::Init directly to look at the stores alone. Tables are refreshed from the
 * packaged resources, while the player's settings are kept and, if unreadable, moved aside and
 * reported in a pop-up. The network tests run a local TCP server and step the harness until the
 * expected traffic has happened. ServerManager's members are static, so a test prepares its files
 * and settings before it starts the bootstrap.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/frame/BootstrapTemplate.h"
#include "game/frame/GameInit.h"
#include "game/frame/ServerManager.h"
#include "game/frame/ServerManagerInit.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/net/AsyncTcpClient.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LocalTcpServer.h"
#include "tests/support/TempDir.h"

namespace {

using GameManager::ServerManager;

// Binary mode keeps the bytes as they are. A missing file reads as an empty string, so comparing
// with non-empty text also proves that the file exists.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

class ServerManagerTest : public ::testing::Test {
protected:
    // The body runs after the harness member is built. The template and the pop-up content have to
    // be registered before a test instantiates the bootstrap or provokes a message.
    ServerManagerTest() {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        GameManager::RegisterBootstrapTemplate(harness.engine().resources());
        Common::RegisterPopupContent(harness.engine());
    }
    std::filesystem::path ConfigFile(const char* name) const { return data / "Config" / name; }
    // Collects from every root of the active scene, since a pop-up may sit anywhere below one.
    std::vector<Common::PopupMessageControler*> Popups() {
        std::vector<Common::PopupMessageControler*> popups;
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
            for (auto* popup : root->GetComponentsInChildren<Common::PopupMessageControler>())
                popups.push_back(popup);
        }
        return popups;
    }
    /// The message pop-ups open, title and content.
    std::vector<std::pair<std::string, std::string>> Messages() {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const auto* popup : Popups()) shown.emplace_back(popup->Title->text(), popup->Content->text());
        return shown;
    }

    testing_support::TempDir data;
    engine::testing::Harness harness{engine::Platform::ResourceRoots()};
};

TEST_F(ServerManagerTest, BootstrapRefreshesTheTablesAndKeepsThePlayersSettings) {
    std::filesystem::create_directories(data / "Config");
    // An outdated table and a changed settings file: the first has to be replaced, the second has
    // to survive.
    std::ofstream(ConfigFile("CharacterInfo.ini")) << "[Old]\r\nName=stale\r\n";
    std::ofstream(ConfigFile("GameCommonConfig.ini")) << "[UserInfo]\r\nIsLogin=True\r\n";

    harness.engine().resources().Instantiate("GameObject/Server/ServerManager");

    const auto packaged = harness.engine().resources().Load<engine::TextAsset>("Config/CharacterInfo");
    // No frame is stepped in between, so the stores are ready as soon as Instantiate returns.
    EXPECT_EQ(ReadAll(ConfigFile("CharacterInfo.ini")), packaged->text);
    EXPECT_TRUE(std::filesystem::exists(ConfigFile("Department.ini")));
    ASSERT_TRUE(ServerManager::Config::GameCommonConfig);
    EXPECT_EQ(ServerManager::Config::GameCommonConfig->GetValue("UserInfo", "IsLogin"), "True");
    EXPECT_EQ(ServerManager::Config::CharacterInfo->GetValue("Velkie", "Portrait-Normall"), "normal");
    // The old section must be gone from the store as well as from the file; a missing key reads as
    // an empty value.
    EXPECT_EQ(ServerManager::Config::CharacterInfo->GetValue("Old", "Name"), "");
    // The department of one character names a section of the other table, so this checks that the
    // two tables fit together.
    const std::string department(*ServerManager::Config::CharacterInfo->GetValue("Velkie", "Department"));
    EXPECT_NE(ServerManager::Config::Department->GetValue(department, "Name"), "");
}

TEST_F(ServerManagerTest, BootstrapRemovesTheTemporaryFilesOfInterruptedWritesAndNothingElse) {
    std::filesystem::create_directories(data / "Config");
    // A leftover is named by a dot, the target's name, ".tmp-" and twelve hex digits. One lies in
    // the data folder and one in Config, as both have to be swept.
    std::ofstream(data / ".gameData.json.tmp-0123456789ab") << "{\"Name\":\"half";
    std::ofstream(ConfigFile(".GameCommonConfig.ini.tmp-abcdef012345")) << "[UserInfo]\r\nIsLo";
    // The finished file, a backup of a damaged one and a foreign file are close neighbours of the
    // leftovers and must keep their content.
    std::ofstream(data / "gameData.json") << "{}";
    std::ofstream(data / "gameData.json.corrupt-20240101T000000Z") << "{";
    std::ofstream(ConfigFile("my-notes.txt")) << "mine";

    harness.engine().resources().Instantiate("GameObject/Server/ServerManager");

    EXPECT_FALSE(std::filesystem::exists(data / ".gameData.json.tmp-0123456789ab"));
    EXPECT_FALSE(std::filesystem::exists(ConfigFile(".GameCommonConfig.ini.tmp-abcdef012345")));
    EXPECT_EQ(ReadAll(data / "gameData.json"), "{}");
    EXPECT_EQ(ReadAll(data / "gameData.json.corrupt-20240101T000000Z"), "{");
    EXPECT_EQ(ReadAll(ConfigFile("my-notes.txt")), "mine");
}

TEST_F(ServerManagerTest, ASecondBootstrapRemovesItselfAndLeavesTheLocatorAlone) {
    harness.engine().resources().Instantiate("GameObject/Server/ServerManager");
    const auto settings = ServerManager::Config::GameCommonConfig;
    // The Ref turns false once its object is destroyed, so the test can ask about the second
    // bootstrap after it is gone.
    engine::Ref<engine::GameObject> second(
        harness.engine().resources().Instantiate("GameObject/Server/ServerManager"));
    harness.Step();
    EXPECT_FALSE(second);
    // Compares the store itself and not its values: a second set of stores with equal content
    // would fail here.
    EXPECT_EQ(ServerManager::Config::GameCommonConfig, settings);
    EXPECT_NE(engine::GameObject::Find("ServerManager"), nullptr);
}

TEST_F(ServerManagerTest, AnUnchangedTableIsNotWrittenAgain) {
    harness.engine().resources().Instantiate("GameObject/Server/ServerManager");
    struct stat before {};
    // Taken after the first start has written the table, so that Init finds a file equal to the
    // packaged one.
    ASSERT_EQ(::stat(ConfigFile("CharacterInfo.ini").c_str(), &before), 0);
    ServerManager::Init();
    struct stat after {};
    ASSERT_EQ(::stat(ConfigFile("CharacterInfo.ini").c_str(), &after), 0);
    // A rewrite replaces the file by renaming a new one over it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // An unchanged table is no error either, so nothing is reported.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ServerManagerTest, ASettingsFileThatCannotBeTakenIsReportedKeptAsideAndStartsEmpty) {
    // One way to spoil the settings file, with the part of the message that must explain it.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* reported;
    };
    const std::string duplicated = "[UserInfo]\r\nUID=1\r\nUID=2\r\n";
    for (const Case& c : std::vector<Case>{
             {"a key twice", [&](const auto& file) { std::ofstream(file, std::ios::binary) << duplicated; },
              "line 3: section 'UserInfo' already has the key 'UID'"},
             // A folder in the file's place cannot be read, even by root.
             {"unreadable", [](const auto& file) { std::filesystem::create_directories(file / "inside"); },
              "Cannot read file"}}) {
        testing_support::TempDir folder;
        // Each case gets its own folder, so that the backup and the repaired file of one case
        // can't be found by the next.
        engine::Platform::Configure({.dataDir = folder.Path()}, engine::Settings::FromText("", {}));
        const std::filesystem::path file = folder / "Config/GameCommonConfig.ini";
        std::filesystem::create_directories(file.parent_path());
        c.damage(file);

        ServerManager::Init();
        ASSERT_TRUE(ServerManager::Config::GameCommonConfig) << c.name;
        // The store exists but is empty: callers can go on using it and no half-read values get
        // in.
        EXPECT_TRUE(ServerManager::Config::GameCommonConfig->KeyPairs().empty()) << c.name;
        // Damaged settings must not keep the tables from loading.
        EXPECT_EQ(ServerManager::Config::CharacterInfo->GetValue("Velkie", "Portrait-Normall"), "normal");

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            // The rest of a backup's name isn't known here, so it is found by its prefix.
            if (entry.path().filename().string().starts_with("GameCommonConfig.ini.corrupt-"))
                aside.push_back(entry);
        }
        ASSERT_EQ(aside.size(), 1u) << c.name;
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].first, "错误");
        EXPECT_NE(messages[0].second.find(file.string()), std::string::npos) << messages[0].second;
        EXPECT_NE(messages[0].second.find(c.reported), std::string::npos) << messages[0].second;
        // The player has to learn the backup's name, or the old settings could not be found again.
        EXPECT_NE(messages[0].second.find("已备份为 " + aside[0].filename().string()), std::string::npos)
            << messages[0].second;
        // Closes this case's pop-up and lets a frame run, as the next case expects exactly one
        // message.
        for (auto* popup : Popups()) engine::Destroy(popup->gameObject());
        harness.Step();

        // The store's first change writes a good file in the bad one's place.
        ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "IsLogin", "True");
        // Opens the file anew, which shows that SetValue has reached the disk and that the bad
        // file is no longer in the way.
        EXPECT_EQ(Common::IniConfig(file).GetValue("UserInfo", "IsLogin"), "True") << c.name;
        if (std::string(c.name) == "a key twice") {
            // The backup has to hold the original bytes, including the key that could not be
            // taken.
            EXPECT_EQ(ReadAll(aside[0]), duplicated);
        }
        // The unreadable case had a folder in the file's place; it is moved as it is and not
        // replaced by a file.
        EXPECT_EQ(std::filesystem::is_directory(aside[0]), std::string(c.name) == "unreadable");
    }
}

TEST_F(ServerManagerTest, AFullDiskAtTheFirstStartLeavesEveryStoreUsable) {
    {
        // The disk is full only while this object lives, so the checks below the block run with
        // room again.
        testing_support::FullDisk full;
        ServerManager::Init();
    }
    ASSERT_TRUE(ServerManager::Config::GameCommonConfig);
    // The tables come from the package in memory.
    EXPECT_EQ(ServerManager::Config::CharacterInfo->GetValue("Velkie", "Portrait-Normall"), "normal");
    const std::string department(*ServerManager::Config::CharacterInfo->GetValue("Velkie", "Department"));
    EXPECT_NE(ServerManager::Config::Department->GetValue(department, "Name"), "");
    const auto messages = Messages();
    // Both tables fail to be written, yet the player gets one message that names the two files and
    // not one for each.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "错误");
    for (const char* file : {"CharacterInfo.ini", "Department.ini"}) {
        EXPECT_NE(messages[0].second.find(ConfigFile(file).string()), std::string::npos)
            << messages[0].second;
    }
    // Once there is room again, the settings are written at their first change.
    ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "IsLogin", "True");
    // A fresh IniConfig reads the file, so the value must have been saved and not just held in
    // memory.
    EXPECT_EQ(Common::IniConfig(ConfigFile("GameCommonConfig.ini")).GetValue("UserInfo", "IsLogin"), "True");
}

TEST_F(ServerManagerTest, RecreatingTheBootstrapRetiresTheEarlierOneAndRebuildsTheLocator) {
    harness.engine().resources().Instantiate("GameObject/Server/ServerManager");
    // The store and the session are remembered to show below that Recreate builds new ones and
    // doesn't hand the old ones on.
    const auto settings = ServerManager::Config::GameCommonConfig;
    const auto session = ServerManager::Network::TcpClient_Game;
    ASSERT_TRUE(session);
    GameManager::ServerManagerInit::Recreate();
    // Lets a frame run, so that the earlier bootstrap is gone before the objects are counted.
    harness.Step();
    EXPECT_NE(ServerManager::Config::GameCommonConfig, settings);
    EXPECT_NE(ServerManager::Network::TcpClient_Game, session);
    // Counted over all roots, because a search by name would not notice a second bootstrap.
    int bootstraps = 0;
    for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
        bootstraps +=
            static_cast<int>(root->GetComponentsInChildren<GameManager::ServerManagerInit>(true).size());
    EXPECT_EQ(bootstraps, 1);
}

TEST_F(ServerManagerTest, InitClosesTheConnectionOfTheSessionItReplaces) {
    // Atomic because the server's handler may set it while the test's thread reads it. Declared
    // before the server, so it is still there while a handler can run.
    std::atomic<bool> closed = false;
    testing_support::LocalTcpServer server([&](testing_support::TcpPeer& peer) {
        peer.WaitForClose();
        closed = true;
    });
    ServerManager::Init();
    // The test keeps its own handle, as Init puts another session in the locator and the old one
    // is questioned afterwards.
    const auto first = ServerManager::Network::TcpClient_Game;
    // Connecting finishes only while frames run, so the harness is stepped until the result is
    // there.
    net_test::Await(harness, first->ConnectAsync("127.0.0.1", server.port(), 5000));
    ASSERT_TRUE(first->IsConnected());

    ServerManager::Init();
    EXPECT_NE(ServerManager::Network::TcpClient_Game, first);
    EXPECT_FALSE(ServerManager::Network::TcpClient_Game->IsConnected()) << "a new session starts unconnected";
    EXPECT_FALSE(first->IsConnected());
    // The client counts as closed at once, but the server learns it through the network; ten
    // seconds limit the wait if it never does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!closed && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(closed);
}

TEST_F(ServerManagerTest, TheBootstrapOpensTheGameServerSessionForAnAccountOnly) {
    // Counts connections whose first message contains "Connectivity".
    std::atomic<int> heartbeats = 0;
    testing_support::LocalTcpServer server([&](testing_support::TcpPeer& peer) {
        // Messages end with <EOM>. The handler reads one, answers with success in the same framing
        // and then keeps the connection open until the client closes it.
        if (peer.ReadUntil("<EOM>").find("\"Connectivity\"") != std::string::npos) ++heartbeats;
        peer.Send(R"({"status":"success"}<EOM>)");
        peer.WaitForClose();
    });
    // Replaces the fixture's settings, because the server's address is known only once it is
    // running.
    engine::Platform::Configure(
        {.dataDir = data.Path()},
        engine::Settings::FromText("[game_server]\naddress = " + server.Address() + "\n", {}));
    std::filesystem::create_directories(data / "Config");
    // Logged in but with a local login: that alone must not open a session.
    std::ofstream(ConfigFile("GameCommonConfig.ini")) << "[UserInfo]\r\nIsLogin=True\r\nLoginType=local\r\n";
    harness.engine().resources().Instantiate("GameObject/Server/ServerManager");
    harness.Step();
    EXPECT_FALSE(ServerManager::Network::TcpClient_Game->IsConnected());

    ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "LoginType", "account");
    // The settings must be in place before Recreate, since the new bootstrap builds its stores
    // again and decides by them whether to connect.
    ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "Token",
                                                      "0123456789abcdef0123456789abcdef");
    GameManager::ServerManagerInit::Recreate();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Steps until the heartbeat has reached the server, for ten seconds at most, because the
    // session opens in the background.
    while (heartbeats == 0 && std::chrono::steady_clock::now() < deadline)
        net_test::StepWhenPosted(harness, 0.05);
    EXPECT_EQ(heartbeats, 1);
    EXPECT_TRUE(ServerManager::Network::TcpClient_Game->IsConnected());
    // An attempt of the first bootstrap could still have been under way at the earlier check. It
    // would make this 2.
    EXPECT_EQ(server.accepted(), 1) << "local play opened no session";
}

TEST_F(ServerManagerTest, GameInitSetsTheRunSettings) {
    engine::GameObject& object = engine::GameObject::Create("GameInit");
    // The object is built outside the scene, so that IsSpecialVer is set before GameInit starts;
    // AddChild then brings it to life under a live parent.
    auto owned = std::make_unique<engine::GameObject>("Special");
    owned->AddComponent<GameManager::GameInit>().IsSpecialVer = true;
    object.AddChild(std::move(owned));
    // Checked without a step: the settings apply as soon as the object joins the scene.
    EXPECT_EQ(engine::Platform::TargetFrameRate(), 120);
    EXPECT_TRUE(engine::Platform::NeverSleep());
    EXPECT_TRUE(engine::Platform::RunInBackground());
    // The static flag takes its value from the component's IsSpecialVer.
    EXPECT_TRUE(GameManager::GameInit::IsZovra);
}

}  // namespace
