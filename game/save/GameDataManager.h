#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/save/Model_UserInfo.h"

namespace GameManager {

/// The player's current save record and its local save file. Used from the main thread only.
class GameDataManager {
public:
    using Model_UserInfo = ::GameManager::Model_UserInfo;

    /// The current record; every screen reads and changes this one object in place. A load replaces it
    /// wholesale, so references into it must be fetched again after one.
    static inline Model_UserInfo GameData;
    /// The JSON text of the last save.
    static inline std::string JsonGameData;
    /// The save file; SaveFilePath() until the start-up load sets it.
    static inline std::filesystem::path Path;

    /// The persistent data folder + "/gameData.json".
    static std::filesystem::path SaveFilePath();

    /// Collapses duplicate plots, stamps DataTime with the current UTC time and replaces the save file
    /// with the record's JSON text. Errors reach the caller; the old file is then left as it was.
    static void SaveDataToFile();

    /// One entry per plot id, at the id's first position: the last finished entry for that id if there
    /// is one, otherwise the first entry.
    static void RemoveDuplicatePlots();

    /// True when `text` parses as a JSON object.
    static bool IsValidJson(std::string_view text);
};

}  // namespace GameManager
