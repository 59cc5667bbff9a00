/*
 * Checks the character and department tables against each other, against the picture files and
 * against the use the plots make of them. CheckCharacterTables walks the characters, has
 * RequireKey report missing values, and passes the entries it gets back to the department and
 * picture checks. A second loop covers the departments. Findings go into the diagnostics list, and
 * one bad section does not stop the rest.
 */
#include "tools/plotcheck/CharacterTables.h"

#include "game/story/PlotMessages.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

// Matched letter for letter against the table keys, so this spelling must stay the same as in the
// tables.
constexpr std::string_view kNormalPortrait = "Portrait-Normall";

// Returns the entry only if it has a non-empty value, so callers may dereference the value after a
// null check alone. Otherwise the error points at the key's line, or at the section's line when
// the key is absent.
const IniEntry* RequireKey(const IniTable& table, const IniSection& section, std::string_view key,
                           DiagnosticList& diagnostics) {
    const IniEntry* entry = section.Find(key);
    if (entry == nullptr || !entry->value || entry->value->empty()) {
        diagnostics.Error(table.file, entry ? entry->line : section.line,
                          "character [" + section.name + "] has no '" + std::string(key) + "' value");
        return nullptr;
    }
    return entry;
}

// The department value is the name of a section in the department table. It must come from
// RequireKey, since it is dereferenced unchecked.
void CheckDepartment(const CharacterTables& tables, const IniSection& character, const IniEntry& department,
                     DiagnosticList& diagnostics) {
    if (tables.departments.Find(*department.value) == nullptr) {
        diagnostics.Error(tables.characters.file, department.line,
                          "character [" + character.name + "] belongs to department '" + *department.value +
                              "', which has no section in " + tables.departments.file);
    }
}

// Treats each key that is not a detail key as a picture, so a new non-picture key must be added to
// IsCharacterDetailKey or its value will be looked up as a file. The folder entry must hold a
// value.
void CheckPictures(const CharacterTables& tables, const IniSection& section, const IniEntry& folder,
                   const CharacterUse& use, const ContentFiles& files, DiagnosticList& diagnostics) {
    for (const IniEntry& entry : section.entries) {
        // Empty values are skipped here; for the normal portrait RequireKey has already reported
        // them.
        if (IsCharacterDetailKey(entry.key) || !entry.value || entry.value->empty()) continue;
        const std::string picture = Gal::CharacterPicturePath(*folder.value, entry.value.value_or(""));
        if (!files.FindPicture(picture).empty()) continue;
        const auto usedAt = use.pictures.find({section.name, entry.key});
        std::string message = "picture '" + picture + "' of [" + section.name + "] " + entry.key +
                              " does not exist (.png or .svg)";
        // Severity follows use: a missing picture that a plot shows is an error naming the place,
        // and so is a missing normal portrait. Others only warn. The use is tested first, so a
        // normal portrait that a plot shows gets the more precise message.
        if (usedAt != use.pictures.end()) {
            diagnostics.Error(tables.characters.file, entry.line, message + "; shown by " + usedAt->second);
        } else if (entry.key == kNormalPortrait) {
            diagnostics.Error(tables.characters.file, entry.line,
                              message + "; every added character shows it");
        } else {
            diagnostics.Warning(tables.characters.file, entry.line, message);
        }
    }
}

}  // namespace

bool IsCharacterDetailKey(std::string_view key) {
    return key == "Name" || key == "Department" || key == "ResourcePath";
}

void CheckCharacterTables(const CharacterTables& tables, const CharacterUse& use, const ContentFiles& files,
                          DiagnosticList& diagnostics) {
    for (const IniSection& section : tables.characters.sections) {
        RequireKey(tables.characters, section, "Name", diagnostics);
        const IniEntry* department = RequireKey(tables.characters, section, "Department", diagnostics);
        const IniEntry* folder = RequireKey(tables.characters, section, "ResourcePath", diagnostics);
        // The result is not needed, because CheckPictures finds this entry again while walking the
        // section.
        RequireKey(tables.characters, section, kNormalPortrait, diagnostics);
        // A missing key was reported above, so the dependent check is skipped and one mistake
        // gives one message.
        if (department != nullptr) CheckDepartment(tables, section, *department, diagnostics);
        if (folder != nullptr) CheckPictures(tables, section, *folder, use, files, diagnostics);
    }
    for (const IniSection& section : tables.departments.sections) {
        const IniEntry* name = section.Find("Name");
        // Only an absent name or value is reported; unlike a character's name, an empty one
        // passes.
        if (name == nullptr || !name->value) {
            diagnostics.Error(tables.departments.file, section.line,
                              "department [" + section.name + "] has no 'Name' value");
        }
    }
}

}  // namespace plotcheck
