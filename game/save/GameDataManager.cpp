/*
 * Writes the player's record to the local save file and starts the load that must come before any
 * save. SaveNow and SaveOnQuit both pass through MaySave, which depends on the flag the load sets,
 * and then share SaveDataToFile. That step also leaves the JSON text in static state, where the
 * upload routine picks it up and passes it to Encrypt. The remaining functions check JSON text and
 * compute the hashes and hex the upload needs.
 */
#include "game/save/GameDataManager.h"

#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/async/EngineTasks.h"
#include "engine/async/ProcessRoutines.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Crypto.h"
#include "engine/platform/Platform.h"
#include "game/frame/AppLogger.h"
#include "game/frame/FileManager.h"
#include "game/frame/JsonDepth.h"
#include "game/frame/popup/HeldMessages.h"
#include "game/frame/popup/PopupManager.h"
#include "game/save/PlayerLogin.h"
#include "game/save/UploadScrambler.h"

namespace GameManager {
namespace {

// The first load of the process starts the upload routine; later loads (after a sign-in) find it running.
engine::Task<void> LoadThenSynchronise() {
    // A load that ends in an error message still returns normally, so the routine starts anyway
    // and idles at its MaySave check until a load has chosen a record.
    co_await GameDataManager::StartLoad();
    engine::Engine::Current().Service<engine::ProcessRoutines>().StartOnce(
        GameDataManager::SynchronizationKey, GameDataManager::SynchronizationData());
}

// A failing file log must not throw out of SaveNow's handler, or the player would not be told
// about the failed save.
void LogToFile(const std::string& message) {
    try {
        Common::AppLogger::Log(message, "error");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The file log could not be written: ") + error.what());
    }
}

}  // namespace

void GameDataManager::Start() {
    // Not bound to this component: the load must finish even if the bootstrap's scene goes first.
    engine::StartTask(LoadThenSynchronise());
}

std::filesystem::path GameDataManager::SaveFilePath() {
    return engine::Platform::PersistentDataPath() / "gameData.json";
}

void GameDataManager::SaveDataToFile() {
    RemoveDuplicatePlots();
    // The stamp must precede ToJson: StartLoad compares this time with the service's copy to
    // choose the later record. JsonGameData is set before the file is touched, so the upload
    // routine, which ignores SaveNow's result, sends the new text even when the write fails.
    GameData.DataTime = DateTime::FromUtc(std::chrono::system_clock::now());
    JsonGameData = ToJson(GameData);
    if (Path.empty()) Path = SaveFilePath();
    Common::TextFileWriter file = Common::FileManager::CreatTextFile(Path);
    file.Write(JsonGameData);
    file.Close();
}

bool GameDataManager::MaySave() { return LoadSucceeded && PlayerLogin::IsLogin(); }

bool GameDataManager::SaveNow() {
    if (!MaySave()) return false;
    try {
        SaveDataToFile();
    } catch (const std::exception& error) {
        const std::string message = std::string("The save file could not be written: ") + error.what();
        LogToFile(message);
        // Once per streak: the periodic save keeps trying every 3 s, and a message each time would bury
        // the screen.
        if (!SaveFailing) {
            SaveFailing = true;
            Common::HeldMessages::PopMessage(
                "错误", std::string("存档保存失败，游戏进度暂未保存，将自动重试。错误信息：") + error.what());
        }
        return false;
    }
    if (SaveFailing) {
        // The file is already written here, so a notice that cannot be shown is only logged and
        // the result stays true.
        SaveFailing = false;
        engine::Debug::Log("The save file is written again");
        try {
            Common::PopupManager::PopDynamicIsland("存档恢复", "游戏进度已保存。");
        } catch (const std::exception& error) {
            engine::Debug::LogWarning(std::string("The notice could not be shown: ") + error.what());
        }
    }
    return true;
}

// Shows no message and leaves SaveFailing alone.
bool GameDataManager::SaveOnQuit() {
    if (!MaySave()) return false;
    try {
        SaveDataToFile();
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The save file could not be written at quit: ") + error.what());
        return false;
    }
}

void GameDataManager::RemoveDuplicatePlots() {
    std::vector<Model_PlotSatus> unique;
    std::unordered_map<std::string, std::size_t> positionOf;
    for (Model_PlotSatus& plot : GameData.PlotData) {
        // The new entry's index is unique.size() before the push, and the id is copied as the key
        // before the plot is moved. For A open, B open, A done, the result is A done, B open; a
        // later unfinished A would be dropped.
        const auto [found, inserted] = positionOf.try_emplace(plot.id, unique.size());
        if (inserted) {
            unique.push_back(std::move(plot));
        } else if (plot.isDone) {
            unique[found->second] = std::move(plot);
        }
    }
    GameData.PlotData = std::move(unique);
}

bool GameDataManager::IsValidJson(std::string_view text) {
    if (Common::JsonNestsDeeperThan(text)) return false;
    // With exceptions off, bad text gives a discarded value. Arrays and bare numbers parse but are
    // refused, and so is the plain error text of a failed request, which NoLocalData relies on.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    return !document.is_discarded() && document.is_object();
}

std::string GameDataManager::ByteToHex(std::span<const std::uint8_t> bytes) {
    return engine::crypto::ToHex(bytes, true);
}

std::string GameDataManager::ComputeMD5Hash(std::string_view input) {
    return engine::crypto::ToHex(engine::crypto::Md5(input));
}

// A text of n bytes gives 2n + 9 characters, so 5 bytes give 19. The hash has 32 digits, so P may
// be at most 23 for nine to remain; past 32, substr throws. The settings are read first, so a
// missing one raises before any work is done.
std::string GameDataManager::Encrypt(std::string_view str, std::string_view pass) {
    const UploadScrambler scrambler = UploadScrambler::FromSettings();
    std::vector<std::uint8_t> bytes(str.begin(), str.end());
    for (std::uint8_t& byte : bytes) byte ^= scrambler.K;
    std::string check = ComputeMD5Hash(pass).substr(scrambler.P, 9);
    for (char& c : check) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ByteToHex(bytes) + check;
}

}  // namespace GameManager
