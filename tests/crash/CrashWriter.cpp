#include "tests/crash/CrashWriter.h"

#include <unistd.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/io/LeftoverTemporaryFiles.h"
#include "game/frame/settings/IniConfig.h"
#include "game/save/GameDataManager.h"
#include "tests/crash/CrashGenerations.h"

namespace crash_check {
namespace {

// A backstop in case the checker never kills this writer.
constexpr int kMostGenerations = 100000;

// One write(2) per line: a line of a pipe smaller than PIPE_BUF arrives whole or not at all. A reader
// gone raises SIGPIPE, which ends the writer.
void Report(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

}  // namespace

int RunWriter(const std::filesystem::path& data, int saveGeneration, int storeGeneration) {
    engine::Debug::SetEcho(false);
    engine::LeftoverCleanUp cleaned = engine::RemoveLeftoverTemporaryFiles(data);
    const engine::LeftoverCleanUp config = engine::RemoveLeftoverTemporaryFiles(data / "Config");
    cleaned.removedFiles += config.removedFiles;
    cleaned.removedBytes += config.removedBytes;

    using GameManager::GameDataManager;
    GameDataManager::Path = SavePath(data);
    Common::IniConfig store(StorePath(data));
    Report("ready " + std::to_string(cleaned.removedFiles) + " " + std::to_string(cleaned.removedBytes));

    for (int written = 0; written < kMostGenerations; ++written) {
        GameDataManager::GameData = SaveRecordOf(++saveGeneration);
        GameDataManager::SaveDataToFile();
        Report("save " + std::to_string(saveGeneration));
        store.SetValue(kStoreSection, kStoreKey, StorePayloadOf(++storeGeneration));
        Report("ini " + std::to_string(storeGeneration));
    }
    return 0;
}

}  // namespace crash_check
