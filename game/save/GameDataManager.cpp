#include "game/save/GameDataManager.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/platform/Platform.h"
#include "game/frame/FileManager.h"

namespace GameManager {

std::filesystem::path GameDataManager::SaveFilePath() {
    return engine::Platform::PersistentDataPath() / "gameData.json";
}

void GameDataManager::SaveDataToFile() {
    RemoveDuplicatePlots();
    GameData.DataTime = DateTime::FromUtc(std::chrono::system_clock::now());
    JsonGameData = ToJson(GameData);
    if (Path.empty()) Path = SaveFilePath();
    Common::TextFileWriter file = Common::FileManager::CreatTextFile(Path);
    file.Write(JsonGameData);
    file.Close();
}

void GameDataManager::RemoveDuplicatePlots() {
    std::vector<Model_PlotSatus> unique;
    std::unordered_map<std::string, std::size_t> positionOf;
    for (Model_PlotSatus& plot : GameData.PlotData) {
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
    const auto document = nlohmann::json::parse(text, nullptr, false);
    return !document.is_discarded() && document.is_object();
}

}  // namespace GameManager
