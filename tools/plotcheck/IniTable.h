#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plotcheck/Diagnostic.h"

namespace plotcheck {

/// One key of an INI table with the line it is written on.
struct IniEntry {
    std::string key;
    std::optional<std::string> value;  ///< none for a line without '='
    int line = 0;
};

/// A section of an INI table; a section written in several places collects all their keys.
struct IniSection {
    std::string name;
    int line = 0;  ///< its first header; 0 for keys before any header ("ROOT")
    std::vector<IniEntry> entries;

    const IniEntry* Find(std::string_view key) const;
};

/// An INI table read with the app's rules (same line splitting, trimming and "ROOT" section),
/// remembering where each section and key is.
struct IniTable {
    std::string file;
    std::vector<IniSection> sections;

    const IniSection* Find(std::string_view section) const;
};

/// Reads `text`. A key written twice in one section stops the app from opening the table: it is
/// reported as an error and the first one is kept.
IniTable ReadIniTable(std::string file, std::string_view text, DiagnosticList& diagnostics);

}  // namespace plotcheck
