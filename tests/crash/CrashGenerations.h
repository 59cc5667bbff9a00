#pragma once

// What the crash check's writer puts in the two files at each generation. Each generation of a file is
// one atomic write, so after a kill a file must hold exactly one generation: the last one the writer
// reported, or the one it was writing.

#include <filesystem>
#include <string>

#include "game/frame/settings/IniConfig.h"
#include "game/save/Model_UserInfo.h"

namespace crash_check {

std::filesystem::path SavePath(const std::filesystem::path& data);
std::filesystem::path StorePath(const std::filesystem::path& data);

/// The save record of a generation; its DataTime is left at zero, as SaveDataToFile stamps its own.
GameManager::Model_UserInfo SaveRecordOf(int generation);

/// The one entry of the settings store that each generation changes.
inline constexpr const char* kStoreSection = "Crash";
inline constexpr const char* kStoreKey = "Payload";
std::string StorePayloadOf(int generation);

/// The whole store of a generation: the changing entry and fixed entries that make the file large
/// enough to take several write calls.
Common::IniConfig::Map StoreOf(int generation);
/// The text of generation 0, written before the first writer starts.
std::string FirstStoreText();

}  // namespace crash_check
