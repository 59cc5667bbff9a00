/*
 * Builds a table of sections and keys with their line numbers, and looks them up by linear search
 * for the first exact match, giving nullptr when there is none. ReadIniTable leaves the syntax to
 * the Ini functions and itself keeps track of the current section and line.
 */
#include "tools/plotcheck/IniTable.h"

#include "game/frame/settings/IniFileFormat.h"

namespace plotcheck {

namespace Ini = Common::IniFileFormat;

const IniEntry* IniSection::Find(std::string_view key) const {
    for (const IniEntry& entry : entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

const IniSection* IniTable::Find(std::string_view section) const {
    for (const IniSection& candidate : sections) {
        if (candidate.name == section) return &candidate;
    }
    return nullptr;
}

IniTable ReadIniTable(std::string file, std::string_view text, DiagnosticList& diagnostics) {
    IniTable table{std::move(file), {}};
    // Sections are matched by name, so a later [ROOT] header adds to the same section as the keys
    // before any header.
    std::string current = "ROOT";
    int headerLine = 0;
    int lineNumber = 0;
    for (std::string_view raw : Ini::SplitLines(text)) {
        ++lineNumber;
        const Ini::Line line = Ini::ParseLine(raw);
        if (line.kind == Ini::Line::Kind::SectionHeader) {
            current = std::string(line.section);
            headerLine = lineNumber;
            continue;
        }
        if (line.kind != Ini::Line::Kind::Entry) continue;
        IniSection* section = nullptr;
        for (IniSection& candidate : table.sections) {
            if (candidate.name == current) section = &candidate;
        }
        // A section is created with its first key, so a header without keys leaves none and Find
        // gives nullptr for it. The pointer is looked up anew for each entry because emplace_back
        // can move the sections.
        if (section == nullptr) section = &table.sections.emplace_back(IniSection{current, headerLine, {}});
        if (const IniEntry* earlier = section->Find(line.key)) {
            diagnostics.Error(table.file, lineNumber,
                              "key '" + std::string(line.key) + "' of section [" + current +
                                  "] is already set on line " + std::to_string(earlier->line) +
                                  "; the app refuses to open a table with a repeated key");
            continue;
        }
        // Copied into a string of its own, since the parsed line only refers to the text; a
        // missing value stays distinct from an empty one.
        std::optional<std::string> value;
        if (line.value) value = std::string(*line.value);
        section->entries.push_back({std::string(line.key), std::move(value), lineNumber});
    }
    return table;
}

}  // namespace plotcheck
