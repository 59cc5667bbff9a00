#pragma once

#include <filesystem>

namespace crash_check {

/// The child the check kills: cleans the data folder as the app's start does, then writes the save file
/// (GameDataManager::SaveDataToFile) and the settings store (IniConfig::SetValue) in turn, one
/// generation after the other, starting after the given ones. Reports on standard output, one line each:
/// "ready <files> <bytes>" (the leftovers it removed), then "save <generation>" and "ini <generation>"
/// as soon as each write returned. Stops after a bound number of writes, or when nobody reads its
/// output any more.
int RunWriter(const std::filesystem::path& data, int saveGeneration, int storeGeneration);

}  // namespace crash_check
