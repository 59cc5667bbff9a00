/*
 * Gives each save test a private world: a temporary data folder, a local HTTP service, a running
 * engine and a settings store, torn down again when the fixture goes. A test sets the reply, the
 * sign-in and the save file first, then starts a load or save, then reads back popups, files and
 * the forms the service received. The server's handlers run on other threads, so replies and forms
 * are reached through one mutex. The game's save state lives in statics that outlast a fixture, so
 * it is cleared at both ends of the fixture's life.
 */
#pragma once

// A data folder, a settings store, popups and a game service on 127.0.0.1 for the tests of the save
// record's load and upload. The service answers "/player/GetUserData" with `userDataReply` and
// "/player/SynchronizeData" with `syncReply`, and keeps what it was sent.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "game/save/GameDataManager.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace cloud_test {

using GameManager::GameDataManager;
using GameManager::Model_UserInfo;

// Opens a section of its own, so a setting meant for [services] has to stand before this text, as
// in "post_timeout = 0.3\n" + kScrambler.
inline constexpr const char* kScrambler = "[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n";

// Without this, a record, a failure count or a LoadSucceeded left by one test would be the
// starting state of the next one in the same process.
inline void ResetSaveState() {
    GameDataManager::GameData = Model_UserInfo();
    GameDataManager::JsonGameData.clear();
    GameDataManager::Path.clear();
    GameDataManager::ErrorTimes = 0;
    GameDataManager::Loading.reset();
    GameDataManager::LoadSucceeded = false;
    GameDataManager::NotSavedReason.clear();
    GameDataManager::SaveFailing = false;
}

/// A record saved at the given UTC time, named so a test can tell which one won.
inline Model_UserInfo Record(std::string name, int hour, std::int64_t money = 0) {
    // Fields not set here keep their defaults, so two calls with equal arguments give equal
    // records and whole records can be compared.
    Model_UserInfo record;
    record.Name = std::move(name);
    record.Money = money;
    // Only the hour varies, so the order of two records in time is the order of their hours.
    record.DataTime =
        GameManager::DateTime::FromParts(2026, 5, 1, hour, 0, 0, GameManager::DateTimeKind::Utc);
    return record;
}

// The text is copied out of the popup, so it stays valid after the popup is destroyed.
struct Message {
    std::string title;
    std::string content;
};

class CloudFixture {
    // Declared before the server, which uses them from its threads until it stops.
    std::mutex mutex;
    // An account test that sets no reply therefore gets a service that refuses.
    std::string userDataReply = R"({"status":"failure"})";
    std::string syncReply = R"({"status":"success"})";
    bool dripUserData = false;
    std::vector<std::map<std::string, std::string>> userDataForms;
    std::vector<std::map<std::string, std::string>> syncForms;

public:
    explicit CloudFixture(const std::string& extraSettings = kScrambler,
                          std::vector<std::filesystem::path> resourceRoots = {}) {
        server.server().Post("/player/GetUserData",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::lock_guard lock(mutex);
                                 // Stored before the reply is chosen, so a request counts even
                                 // when its reply never ends. The map holds one value for each
                                 // field name.
                                 userDataForms.emplace_back(request.params.begin(), request.params.end());
                                 if (dripUserData) {
                                     server.Drip(response, std::chrono::milliseconds(20));
                                 } else {
                                     response.set_content(userDataReply, "application/json");
                                 }
                             });
        server.server().Post("/player/SynchronizeData",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::lock_guard lock(mutex);
                                 syncForms.emplace_back(request.params.begin(), request.params.end());
                                 response.set_content(syncReply, "application/json");
                             });
        // The server must already have its address, and the engine is built after this call. The
        // extra settings follow game_url directly, so lines before their first section header
        // still belong to [services].
        engine::Platform::Configure(
            {.dataDir = data.Path()},
            engine::Settings::FromText("[services]\ngame_url = " + server.Url() + "\n" + extraSettings, {}));
        harness = std::make_unique<engine::testing::Harness>(std::move(resourceRoots));
        Common::RegisterPopupContent(harness->engine());
        GameManager::ServerManager::Config::GameCommonConfig =
            std::make_shared<Common::IniConfig>(data / "Config/GameCommonConfig.ini");
        // Runs last, so anything the set-up above left in the save state is dropped before the
        // test begins.
        ResetSaveState();
    }
    ~CloudFixture() {
        // The engine goes first, while the settings store and the server still exist for whatever
        // it is running. Clearing the statics before that could let a live routine fill them
        // again.
        harness.reset();
        ResetSaveState();
        GameManager::ServerManager::Config::GameCommonConfig.reset();
    }
    // The server's handlers hold this object's address, so it must stay where it was built.
    CloudFixture(const CloudFixture&) = delete;
    CloudFixture& operator=(const CloudFixture&) = delete;

    /// loginType "account" or "local"; isLogin "True" or "False".
    void SignIn(const std::string& loginType, const std::string& isLogin = "True",
                const std::string& token = "tok") {
        // Call it before the load, which picks its path by these values. They are strings, so
        // IsLogin is "True" or "False" and not a bool.
        auto& store = *GameManager::ServerManager::Config::GameCommonConfig;
        store.SetValue("UserInfo", "LoginType", loginType);
        store.SetValue("UserInfo", "IsLogin", isLogin);
        store.SetValue("UserInfo", "Token", token);
    }
    void SetUserDataReply(std::string reply) {
        std::lock_guard lock(mutex);
        userDataReply = std::move(reply);
    }
    /// "/player/GetUserData" answers with a reply that never ends, one byte at a time.
    void DripUserData() {
        std::lock_guard lock(mutex);
        dripUserData = true;
    }
    void SetSyncReply(std::string reply) {
        std::lock_guard lock(mutex);
        syncReply = std::move(reply);
    }
    std::size_t UserDataRequests() {
        std::lock_guard lock(mutex);
        return userDataForms.size();
    }
    // Returns a copy, so the caller can look through it without the lock while the server goes on
    // adding forms.
    std::vector<std::map<std::string, std::string>> SyncForms() {
        std::lock_guard lock(mutex);
        return syncForms;
    }

    std::filesystem::path SaveFile() const { return data / "gameData.json"; }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step. Binary mode keeps the bytes as given.
    void WriteSaveFile(const std::string& text) const { std::ofstream(SaveFile(), std::ios::binary) << text; }
    // A missing file reads as an empty string, the same as an empty file; use SaveFile() with
    // exists() to tell them apart.
    std::string ReadSaveFile() const {
        std::ifstream file(SaveFile(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    /// Files of the data folder whose names start with the prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        // Looks at the top level only, in no fixed order, and lists folders as well as files.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        }
        return found;
    }

    /// The message popups open in the active scene, in creation order.
    std::vector<Message> Messages() const {
        std::vector<Message> messages;
        // Popups from an earlier load in the same test are still listed while they stay open, so
        // the newest message is at the back.
        for (engine::GameObject* root : harness->engine().scenes().GetActiveScene().GetRootGameObjects()) {
            for (auto* popup : root->GetComponentsInChildren<Common::PopupMessageControler>()) {
                messages.push_back({popup->Title->text(), popup->Content->text()});
            }
        }
        return messages;
    }

    testing_support::LocalHttpServer server;
    testing_support::TempDir data;
    // A pointer, because the engine can be built only after the constructor body has configured
    // the platform.
    std::unique_ptr<engine::testing::Harness> harness;
};

}  // namespace cloud_test
