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
#include "game/frame/DamagedFileCopy.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/HeldMessages.h"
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

constexpr std::string_view kReadStep = "StartLoad/ReadSaveFile";
constexpr std::string_view kCopyStep = "StartLoad/KeepDamagedCopy";
constexpr std::string_view kNoLocalDataStep = "NoLocalData";

// The time of the load is a note for support: a settings file that cannot be written (a full disk)
// must not cost the player their record.
void WriteLoadTime() {
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store) return;
    try {
        store->SetValue("Test", "Now", engine::DefaultLocalDateTimeText(std::chrono::system_clock::now()));
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("The time of the load could not be noted: ") + error.what());
    }
}

engine::Task<std::string> ReadSaveFile(std::filesystem::path path) {
    auto read = [path] { return engine::ReadWholeFile(path, kMostRecordBytes); };
    co_return co_await engine::RunInBackground(std::move(read));
}

Model_UserInfo ServerRecord(const GameService::UserDataReply& reply) {
    // A service that holds nothing for this player has nothing to lose: the player starts afresh.
    if (!reply.value) return Model_UserInfo();
    return UserInfoFromJson(*reply.value);
}

std::string LoadErrorText(std::string_view step, std::string_view message) {
    return "加载数据错误，请截屏发送至客服。将使用本地数据。行号：" + std::string(step) +
           " 错误信息:" + std::string(message);
}

// Why a load that chose no record leaves the session unsaved: writing a blank record could replace
// a good copy, the local one or the one in the cloud.
std::string NotSavedText(std::string_view step, std::string_view message) {
    std::string why;
    if (step == kReadStep) {
        why = "无法读取本地存档，为免覆盖它，";
    } else if (step == kCopyStep) {
        why = "本地存档已损坏且无法备份，为免覆盖它，";
    } else if (step == kNoLocalDataStep) {
        why = "无法读取云端存档，为免覆盖云端存档，";
    } else {
        why = "存档加载失败，为免覆盖已有存档，";
    }
    return why + "本次游戏进度不会保存。原因：" + std::string(message);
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
        if (!LoadSucceeded) NotSavedReason = NotSavedText(kNoLocalDataStep, reply);
        co_return;
    }
    const GameService::UserDataReply parsed = GameService::ParseUserData(reply);
    if (parsed.IsSuccess()) {
        GameData = ServerRecord(parsed);
        LoadSucceeded = true;
        if (parsed.value) Common::HeldMessages::PopMessage("同步成功", "成功同步数据。");
        co_return;
    }
    if (PlayerLogin::SignedInWithAccount()) throw LoadError("服务器异常");
    GameData = Model_UserInfo();
    LoadSucceeded = true;
}

engine::Task<void> GameDataManager::StartLoad() {
    std::optional<Model_UserInfo> local;
    std::string step = "StartLoad";
    std::string failure;
    // The periodic save waits while a load runs: the record in memory is about to be replaced, and
    // writing it now would race with the read of the file.
    const bool hadRecord = std::exchange(LoadSucceeded, false);
    NotSavedReason.clear();
    WriteLoadTime();
    try {
        Path = SaveFilePath();
        bool useLocalFile = std::filesystem::exists(Path);
        std::string text;
        if (useLocalFile) {
            step = kReadStep;
            bool tooLarge = false;
            try {
                text = co_await ReadSaveFile(Path);
            } catch (const engine::FileTooLargeError&) {
                tooLarge = true;
            }
            if (tooLarge) {
                // No record is that large: the file is damaged. Too large to hold a copy of, it is
                // moved aside whole, and the load goes on as without a file.
                step = kCopyStep;
                const std::filesystem::path moved = Common::DamagedFileCopy::MoveAside(Path);
                const std::string damage =
                    "the save file is larger than " + std::to_string(kMostRecordBytes) + " bytes";
                engine::Debug::LogError("Loading the save record failed at " + std::string(kReadStep) + ": " +
                                        damage);
                Common::HeldMessages::PopMessage(
                    "错误", LoadErrorText(kReadStep, damage) + "\n已备份为 " + moved.filename().string());
                useLocalFile = false;
            }
        }
        if (useLocalFile) {
            step = "StartLoad/ParseSaveFile";
            std::string damage;
            try {
                local = UserInfoFromJson(text);
            } catch (const SaveDataError& error) {
                damage = error.what();
            }
            if (!local) {
                // Once its content is safe beside it, a damaged file is as good as none: the load goes
                // on as without a file, and the record it chooses overwrites the damaged one.
                step = kCopyStep;
                const std::filesystem::path copy = Common::DamagedFileCopy::Keep(Path, text);
                engine::Debug::LogWarning("The unreadable save file was copied to " + copy.string());
                engine::Debug::LogError("Loading the save record failed at StartLoad/ParseSaveFile: " +
                                        damage);
                Common::HeldMessages::PopMessage("错误", LoadErrorText("StartLoad/ParseSaveFile", damage) +
                                                             "\n已备份为 " + copy.filename().string());
                useLocalFile = false;
            }
        }
        if (useLocalFile) {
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
            step = kNoLocalDataStep;
            co_await NoLocalData();
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        engine::Debug::LogError("Loading the save record failed at " + step + ": " + failure);
        if (local) {
            GameData = *local;
            LoadSucceeded = true;
        } else {
            // The record stays as it was, and so does whether it may be saved.
            LoadSucceeded = hadRecord;
            if (!LoadSucceeded) NotSavedReason = NotSavedText(step, failure);
        }
        std::string text = LoadErrorText(step, failure);
        if (!NotSavedReason.empty()) text += "\n" + NotSavedReason;
        Common::HeldMessages::PopMessage("错误", std::move(text));
    } else if (!NotSavedReason.empty()) {
        engine::Debug::LogWarning(NotSavedReason);
        Common::HeldMessages::PopMessage("警告", NotSavedReason);
    }
}

}  // namespace GameManager
