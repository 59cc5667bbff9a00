/*
 * Runs the whole content check as one pass: the character and department tables are read first,
 * then the catalogue with the scripts it lists, then the scripts found only in the folder, and the
 * character tables are checked last. One DiagnosticList goes through all steps, so findings keep
 * that order. CharacterUse is handed to each script check and then read by CheckCharacterTables,
 * which is why that call has to follow both script loops. A resource that cannot be read becomes a
 * finding, and the remaining checks still run.
 */
#include "tools/plotcheck/ContentCheck.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "game/story/PlotCatalogue.h"
#include "game/story/PlotScript.h"
#include "tools/plotcheck/Catalogue.h"
#include "tools/plotcheck/CharacterTables.h"
#include "tools/plotcheck/PlayOrder.h"
#include "tools/plotcheck/ScriptAssets.h"
#include "tools/plotcheck/ScriptModel.h"
#include "tools/plotcheck/TextColours.h"
#include "tools/plotcheck/UnlockSimulation.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

constexpr std::string_view kCharacterTablePath = "Config/CharacterInfo";
constexpr std::string_view kDepartmentTablePath = "Config/Department";

/// The text of a resource and the name diagnostics give it; nothing (reported) when it is missing.
std::optional<std::pair<std::string, std::string>> ReadResource(const ContentFiles& files,
                                                                std::string_view path,
                                                                DiagnosticList& diagnostics) {
    const std::filesystem::path file = files.FindText(path);
    if (file.empty()) {
        diagnostics.Error(path, 0,
                          "text resource '" + std::string(path) + "' does not exist in any resource folder");
        return std::nullopt;
    }
    // A file that was found can still fail to read. The exception is turned into a finding against
    // that file here, so one bad file does not end the run.
    try {
        return std::pair{file.string(), ContentFiles::Read(file)};
    } catch (const std::exception& error) {
        diagnostics.Error(file.string(), 0, error.what());
        return std::nullopt;
    }
}

// A table that cannot be read comes back without sections, with the resource path as its file
// name, so the later checks can still run and name it. The reason has been reported by
// ReadResource by then.
IniTable ReadTable(const ContentFiles& files, std::string_view path, DiagnosticList& diagnostics) {
    if (auto resource = ReadResource(files, path, diagnostics)) {
        return ReadIniTable(resource->first, resource->second, diagnostics);
    }
    return IniTable{std::string(path), {}};
}

// Without a model none of the later checks has anything to work on, so the function ends there.
// CheckPlayOrder must run before CheckScriptAssets, which takes its result: the nodes that are
// played and the character section behind each picture change.
void CheckScript(const std::string& file, const std::string& text, const CharacterTables& tables,
                 const ContentFiles& files, CharacterUse& use, DiagnosticList& diagnostics) {
    const std::optional<ScriptModel> script = ReadScriptModel(file, text, diagnostics);
    if (!script) return;
    const PlayOrderResult played = CheckPlayOrder(*script, diagnostics);
    CheckScriptAssets(*script, played, tables, files, use, diagnostics);
    CheckTextColours(*script, diagnostics);
}

// Without a precision, std::to_chars writes the fewest digits that read back as the same float:
// 0.1f gives "0.1", where std::to_string gives "0.100000". It writes no terminating zero, so the
// end of the text comes from result.ptr.
std::string ShortestFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Gives one number per <love> child, in document order, and an empty list for an entry that has no
// such element. Text that ReadLove cannot read counts as 0, so the simulation still gets a value
// for it.
std::vector<float> LoveValues(const LocatedElement* element) {
    std::vector<float> values;
    if (element == nullptr) return values;
    for (const LocatedElement& child : element->children) {
        if (child.name == "love") values.push_back(ReadLove(child.text).value_or(0));
    }
    return values;
}

// Rules, outcome.everUnlocked and catalogue.entries are matched by index. That is why an entry
// without an id still gets a rule, with an empty id: leaving it out would shift every later result
// to the wrong entry.
void CheckUnlocks(const Catalogue& catalogue, DiagnosticList& diagnostics) {
    std::vector<UnlockRule> rules;
    for (const CatalogueEntry& entry : catalogue.entries) {
        UnlockRule rule{
            entry.id ? entry.id->text : "", {}, LoveValues(entry.condition), LoveValues(entry.reward)};
        if (entry.condition != nullptr) {
            for (const LocatedElement& requirement : entry.condition->children) {
                if (requirement.name == "plot") rule.neededPlots.push_back(requirement.text);
            }
        }
        rules.push_back(std::move(rule));
    }
    const UnlockOutcome outcome = SimulateUnlocks(rules);
    // Conditions name plots by id, so the unlocked entries are gathered by id as well. If an id is
    // listed twice, one entry that unlocks is enough for the id to count.
    std::set<std::string> unlockable;
    for (std::size_t index = 0; index < rules.size(); ++index) {
        if (outcome.everUnlocked[index]) unlockable.insert(rules[index].id);
    }
    for (std::size_t index = 0; index < rules.size(); ++index) {
        if (outcome.everUnlocked[index]) continue;
        std::string reasons;
        for (const std::string& plot : rules[index].neededPlots) {
            if (unlockable.count(plot) != 0) continue;
            const bool listed =
                std::any_of(rules.begin(), rules.end(), [&](const UnlockRule& r) { return r.id == plot; });
            reasons += "; it needs plot '" + plot +
                       (listed ? "', which never unlocks" : "', which is not in the catalogue");
        }
        for (float threshold : rules[index].loveBelow) {
            // The level has to be strictly above the threshold. With a highest level of 3, a
            // threshold of 2.5 is passed over as reachable, while 3 and 4 are both given as
            // reasons; only 3 also gets the note about equality below.
            if (threshold < outcome.highestLoveLevel) continue;
            reasons += "; it needs LoveLevel above " + ShortestFloat(threshold) +
                       ", but finishing every plot that unlocks reaches at most " +
                       ShortestFloat(outcome.highestLoveLevel);
            if (threshold == outcome.highestLoveLevel)
                reasons += " (LoveLevel equal to the threshold does not unlock)";
        }
        // Reached when each needed plot unlocks and each threshold lies below the highest level,
        // yet the simulation never unlocked the entry: no single requirement can be blamed.
        if (reasons.empty()) reasons = "; its requirements are never all met at the same time";
        const CatalogueEntry& entry = catalogue.entries[index];
        // Points at the condition where there is one, otherwise at the entry itself, because the
        // condition may be null.
        diagnostics.Error(
            catalogue.file, (entry.condition ? entry.condition : entry.element)->line,
            "plot '" + rules[index].id +
                "' can never be unlocked: starting from a new save record and finishing every plot "
                "that unlocks on the way never meets its condition" +
                reasons);
    }
}

}  // namespace

DiagnosticList CheckContent(const ContentFiles& files) {
    DiagnosticList diagnostics;
    // Braced initialisers are evaluated left to right, so findings about the character table come
    // before those about the department table.
    const CharacterTables tables{ReadTable(files, kCharacterTablePath, diagnostics),
                                 ReadTable(files, kDepartmentTablePath, diagnostics)};
    CharacterUse use;
    std::set<std::string> checkedScripts;

    // Stays empty when the catalogue is missing or cannot be used. The first loop and the unlock
    // check are then skipped, checkedScripts stays empty, and the folder loop below checks every
    // script it finds.
    std::optional<Catalogue> catalogue;
    if (auto resource = ReadResource(files, Gal::kPlotCataloguePath, diagnostics)) {
        catalogue = ReadCatalogue(resource->first, resource->second, diagnostics);
    }
    if (catalogue) {
        for (const CatalogueEntry& entry : catalogue->entries) {
            // Comes before the id test, so the list picture is checked even for an entry whose id
            // is missing, empty or repeated.
            if (entry.img != nullptr) {
                const std::string picture = Gal::MaskPicturePath(entry.img->text);
                if (files.FindPicture(picture).empty()) {
                    diagnostics.Error(catalogue->file, entry.img->line,
                                      "list picture '" + picture + "' does not exist (.png or .svg)");
                }
            }
            // The null test must come first, as the other two read the id. The id is recorded
            // before its script is looked for, so a plot listed twice has its script checked, or
            // reported missing, only once.
            if (entry.id == nullptr || entry.id->text.empty() ||
                !checkedScripts.insert(entry.id->text).second)
                continue;
            const std::string path = Gal::PlotScriptPath(entry.id->text);
            const std::filesystem::path file = files.FindText(path);
            if (file.empty()) {
                diagnostics.Error(
                    catalogue->file, entry.id->line,
                    "plot '" + entry.id->text + "' has no script: '" + path + "' does not exist");
                continue;
            }
            if (auto script = ReadResource(files, path, diagnostics)) {
                CheckScript(script->first, script->second, tables, files, use, diagnostics);
            }
        }
        CheckUnlocks(*catalogue, diagnostics);
    }
    for (const std::string& name : files.TextNamesIn(Gal::kPlotScriptFolder)) {
        if (checkedScripts.count(name) != 0) continue;
        const std::string path = Gal::PlotScriptPath(name);
        if (auto script = ReadResource(files, path, diagnostics)) {
            // The warning needs a catalogue to compare with; without this test a missing catalogue
            // would have every script in the folder flagged as unlisted.
            if (catalogue) {
                diagnostics.Warning(
                    script->first, 0,
                    "script '" + name + "' is not in the catalogue, so the lobby never offers it" +
                        (name == Gal::kDefaultPlotId ? " (it still plays when no plot was chosen)" : ""));
            }
            CheckScript(script->first, script->second, tables, files, use, diagnostics);
        }
    }
    CheckCharacterTables(tables, use, files, diagnostics);
    return diagnostics;
}

}  // namespace plotcheck
