// The start-up load of the save record: local file, the game service's copy, or a new record.

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/platform/LocalTime.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/GameService.h"
#include "game/save/GameDataManager.h"
#include "game/save/PlayerLogin.h"
#include "game/save/RecordLimits.h"
#include "game/save/SaveDataError.h"

namespace GameManager {
namespace {

using Common::Network::GameService;

/// A failure of the load with the text the player is shown.
class LoadError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

void WriteLoadTime() {
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store) return;
    store->SetValue("Test", "Now", engine::DefaultLocalDateTimeText(std::chrono::system_clock::now()));
}

engine::Task<std::string> ReadSaveFile(std::filesystem::path path) {
    auto read = [path] { return engine::ReadWholeFile(path, kMostRecordBytes); };
    co_return co_await engine::RunInBackground(std::move(read));
}

// Keeps a copy of a save file that could not be read as a record, for the player or support to
// recover; the original stays where it is.
void KeepCorruptFile(const std::filesystem::path& path) {
    const std::string stamp = engine::FormatUtcTime(std::chrono::system_clock::now(), "yyyyMMdd'T'HHmmss'Z'");
    std::filesystem::path aside = path;
    aside += ".corrupt-" + stamp;
    std::error_code error;
    std::filesystem::copy_file(path, aside, std::filesystem::copy_options::skip_existing, error);
    if (error) {
        engine::Debug::LogError("The unreadable save file could not be copied aside: " + error.message());
    } else {
        engine::Debug::LogWarning("The unreadable save file was copied to " + aside.string());
    }
}

Model_UserInfo ServerRecord(const GameService::UserDataReply& reply) {
    if (!reply.value)
        throw Common::Network::GameServiceReplyError("The game service's reply holds no \"value\"");
    return UserInfoFromJson(*reply.value);
}

void ShowLoadError(std::string_view step, std::string_view message) {
    engine::Debug::LogError("Loading the save record failed at " + std::string(step) + ": " +
                            std::string(message));
    Common::PopupManager::PopMessage("错误", "加载数据错误，请截屏发送至客服。将使用本地数据。行号：" +
                                                 std::string(step) + " 错误信息:" + std::string(message));
}

}  // namespace

engine::Task<std::string> GameDataManager::GetServerData() {
    std::string reply;
    try {
        reply = co_await GameService::GetUserData(PlayerLogin::Token());
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("The save record could not be requested: ") + error.what());
        reply = R"({"status":"failure"})";
    }
    co_return reply;
}

engine::Task<void> GameDataManager::NoLocalData() {
    const std::string reply = co_await GetServerData();
    if (!IsValidJson(reply)) {
        GameData = Model_UserInfo();
        // An account whose copy could not be asked for may have one: a blank record must not replace it.
        LoadSucceeded = !PlayerLogin::SignedInWithAccount();
        co_return;
    }
    const GameService::UserDataReply parsed = GameService::ParseUserData(reply);
    if (parsed.IsSuccess()) {
        GameData = ServerRecord(parsed);
        LoadSucceeded = true;
        Common::PopupManager::PopMessage("同步成功", "成功同步数据。");
        co_return;
    }
    if (PlayerLogin::SignedInWithAccount()) throw LoadError("服务器异常");
    GameData = Model_UserInfo();
    LoadSucceeded = true;
}

engine::Task<void> GameDataManager::StartLoad() {
    std::optional<Model_UserInfo> local;
    std::string step = "StartLoad";
    // The periodic save waits while a load runs: the record in memory is about to be replaced, and
    // writing it now would race with the read of the file.
    const bool hadRecord = std::exchange(LoadSucceeded, false);
    try {
        WriteLoadTime();
        Path = SaveFilePath();
        if (std::filesystem::exists(Path)) {
            step = "StartLoad/ReadSaveFile";
            std::string text;
            try {
                text = co_await ReadSaveFile(Path);
            } catch (const engine::FileTooLargeError&) {
                // No record is that large: the file is damaged.
                KeepCorruptFile(Path);
                throw;
            }
            step = "StartLoad/ParseSaveFile";
            try {
                local = UserInfoFromJson(text);
            } catch (const SaveDataError&) {
                KeepCorruptFile(Path);
                throw;
            }
            if (PlayerLogin::SignedInWithAccount()) {
                step = "StartLoad/GetServerData";
                const std::string reply = co_await GetServerData();
                step = "StartLoad/ParseServerReply";
                const GameService::UserDataReply parsed = GameService::ParseUserData(reply);
                if (!parsed.IsSuccess()) throw LoadError("服务器异常，API返回值非success。");
                step = "StartLoad/ParseServerRecord";
                std::optional<Model_UserInfo> server;
                if (parsed.value) server = UserInfoFromJson(*parsed.value);
                // Equal times keep the local record.
                GameData =
                    server && server->DataTime.Ticks > local->DataTime.Ticks ? std::move(*server) : *local;
            } else {
                GameData = *local;
            }
            LoadSucceeded = true;
        } else {
            step = "NoLocalData";
            co_await NoLocalData();
        }
    } catch (const std::exception& error) {
        if (local) {
            GameData = *local;
            LoadSucceeded = true;
        } else {
            // The record stays as it was, and so does whether it may be saved.
            LoadSucceeded = hadRecord;
        }
        ShowLoadError(step, error.what());
    }
}

}  // namespace GameManager
