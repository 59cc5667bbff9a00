#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/plotcheck/ContentFiles.h"
#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/IniTable.h"

namespace plotcheck {

/// The character pictures scripts show, each with one place that shows it (for the message).
struct CharacterUse {
    std::map<std::pair<std::string, std::string>, std::string> pictures;  ///< (section, key) -> "file:line"
};

struct CharacterTables {
    IniTable characters;   ///< "Config/CharacterInfo"
    IniTable departments;  ///< "Config/Department"
};

/// The keys of a character section that are not file names of pictures.
bool IsCharacterDetailKey(std::string_view key);

/// Checks every character section: the keys the player reads, its department, and its pictures
/// (Portrait-Normall and the pictures scripts show must exist: errors; any other picture key: warning).
void CheckCharacterTables(const CharacterTables& tables, const CharacterUse& use, const ContentFiles& files,
                          DiagnosticList& diagnostics);

}  // namespace plotcheck
