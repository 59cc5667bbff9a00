/*
 * Keeps INI entries in a hash map keyed by section and key, and mirrors each change to disk. Text
 * comes in through Read, which takes the lines apart with IniFileFormat; it goes out through
 * SaveSettings, which sorts the entries and builds the whole file text. SetValue and Delete change
 * the map first, save, and undo the change when saving raises, so map and file do not drift apart.
 * The static overloads open a store for a single call.
 */
#include "game/frame/settings/IniConfig.h"

#include <algorithm>
#include <system_error>
#include <tuple>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/io/AtomicFileWriter.h"
#include "game/frame/FileManager.h"
#include "game/frame/settings/IniFileFormat.h"

namespace Common {
namespace {

namespace fs = std::filesystem;
using IniFileFormat::Line;

constexpr std::string_view kRootSection = "ROOT";

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// True when the file lines for this entry read back as exactly this section, key and value; anything
// else could silently change or collide with other entries the next time the file is opened.
bool ReadsBackUnchanged(std::string_view section, std::string_view key, const IniConfig::Value& value) {
    const std::string header = IniFileFormat::HeaderLine(section);
    const std::string entry = IniFileFormat::EntryLine(key, value);
    const auto headerLines = IniFileFormat::SplitLines(header);
    const auto entryLines = IniFileFormat::SplitLines(entry);
    // A line break inside a name or value shows up as an extra line: key "a\nb" splits into "a"
    // and "b=...", two lines instead of one.
    if (headerLines.size() != 1 || entryLines.size() != 1) return false;
    const Line readHeader = IniFileFormat::ParseLine(headerLines.front());
    const Line readEntry = IniFileFormat::ParseLine(entryLines.front());
    // Key "a=b" with value "c" is written as "a=b=c" and reads back as key "a", value "b=c", so it
    // fails here. So does a value with a trailing blank, which the reader trims, and an empty key
    // without a value, which reads as a skipped line.
    return readHeader.kind == Line::Kind::SectionHeader && readHeader.section == section &&
           readEntry.kind == Line::Kind::Entry && readEntry.key == key &&
           readEntry.value.has_value() == value.has_value() && (!value || *readEntry.value == *value);
}

}  // namespace

IniConfig::IniConfig(fs::path iniPath) : iniFilePath(std::move(iniPath)) {
    std::error_code existsError;
    // Only a clear "does not exist" creates the file. When the check itself fails, the code goes
    // on to read, so that a file that could not be examined is not replaced by an empty store.
    if (!fs::exists(iniFilePath, existsError) && !existsError) {
        Save();
        return;
    }
    Read(engine::ReadWholeFile(iniFilePath));
}

IniConfig IniConfig::FromText(fs::path iniPath, std::string_view text) {
    // The Unread tag picks the constructor that only stores the path; the public one would read or
    // create the file.
    IniConfig store(std::move(iniPath), Unread{});
    store.Read(text);
    return store;
}

void IniConfig::Read(std::string_view text) {
    // Holds a view into `text`, as do the parsed lines, so `text` must stay alive until Read
    // returns. The map gets its own copies.
    std::string_view section = kRootSection;
    std::size_t lineNumber = 0;
    for (std::string_view raw : IniFileFormat::SplitLines(text)) {
        ++lineNumber;
        const Line line = IniFileFormat::ParseLine(raw);
        if (line.kind == Line::Kind::SectionHeader) {
            section = line.section;
        } else if (line.kind == Line::Kind::Entry) {
            Value value = line.value ? Value(std::string(*line.value)) : std::nullopt;
            // try_emplace leaves an existing entry alone and reports it through `second`. A
            // section may therefore be opened several times and its keys are merged; only a
            // repeated key within it raises.
            const bool added =
                keyPairs
                    .try_emplace(SectionPair{std::string(section), std::string(line.key)}, std::move(value))
                    .second;
            if (!added) {
                const std::string message = "Duplicate entry in INI file " + Quoted(iniFilePath.string()) +
                                            ", line " + std::to_string(lineNumber) + ": section " +
                                            Quoted(section) + " already has the key " + Quoted(line.key);
                engine::Debug::LogError(message);
                throw IniConfigError(message);
            }
        }
    }
}

IniConfig::Value IniConfig::GetValue(std::string_view sectionName,
                                     std::string_view settingName) const noexcept {
    // Building the lookup key may allocate and throw, which would end the program in a noexcept
    // method; the handler turns that into "".
    try {
        const auto found = keyPairs.find(SectionPair{std::string(sectionName), std::string(settingName)});
        if (found == keyPairs.end()) return std::string();
        return found->second;
    } catch (...) {
        return std::string();
    }
}

void IniConfig::SetValue(std::string_view sectionName, std::string_view settingName, Value settingValue) {
    // Checked before the map is touched, so a refused entry leaves both store and file as they
    // were.
    if (!ReadsBackUnchanged(sectionName, settingName, settingValue)) {
        throw IniConfigError("Cannot store section " + Quoted(sectionName) + ", key " + Quoted(settingName) +
                             " in INI file " + Quoted(iniFilePath.string()) +
                             ": the file would not read it back unchanged (line break, '=' in the key, "
                             "blanks at its ends, or a key that looks like a section header)");
    }
    SectionPair pair{std::string(sectionName), std::string(settingName)};
    const auto found = keyPairs.find(pair);
    // Two layers of optional: the outer one is empty when the pair was absent, the inner one when
    // the pair was a bare key. Rolling back needs to tell these apart, to erase in the first case
    // and restore the null value in the second.
    std::optional<Value> previous;
    if (found != keyPairs.end()) previous = found->second;
    keyPairs.insert_or_assign(pair, std::move(settingValue));
    try {
        Save();
    } catch (...) {
        if (previous) {
            keyPairs.find(pair)->second = std::move(*previous);
        } else {
            keyPairs.erase(pair);
        }
        throw;
    }
}

void IniConfig::Delete(std::string_view sectionName, std::string_view settingName) {
    // Takes the whole node out of the map, so a failed save can put the same entry back without
    // copying its strings. The handle is empty when the pair was absent.
    auto removed = keyPairs.extract(SectionPair{std::string(sectionName), std::string(settingName)});
    try {
        Save();
    } catch (...) {
        if (removed) keyPairs.insert(std::move(removed));
        throw;
    }
}

std::vector<std::string> IniConfig::EnumSection(std::string_view sectionName) const {
    std::vector<std::string> keys;
    // The hash covers section and key together, so there is no direct way to a section's entries
    // and the whole store is searched.
    for (const auto& [pair, value] : keyPairs) {
        if (pair.Section == sectionName) keys.push_back(pair.Key);
    }
    return keys;
}

void IniConfig::Save() const { SaveSettings(iniFilePath); }

void IniConfig::SaveSettings(const fs::path& newFilePath) const {
    // Sorted, so that the same store always gives the same file.
    std::vector<const Map::value_type*> entries;
    entries.reserve(keyPairs.size());
    // Pointers spare copying the strings; they stay valid because the map does not change during
    // the save.
    for (const auto& entry : keyPairs) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const Map::value_type* left, const Map::value_type* right) {
        return std::tie(left->first.Section, left->first.Key) <
               std::tie(right->first.Section, right->first.Key);
    });

    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& section = entries[i]->first.Section;
        // Sorting has put a section's entries side by side, so a change of name from one entry to
        // the next is enough to start a new header. Entries A/x=1, A/y (bare) and B/z=2 become
        // "[A]", "x=1", "y", a blank line, "[B]", "z=2" and a closing blank line.
        if (i == 0 || entries[i - 1]->first.Section != section) {
            if (i != 0) text.append("\r\n");
            text.append(IniFileFormat::HeaderLine(section));
        }
        text.append(IniFileFormat::EntryLine(entries[i]->first.Key, entries[i]->second));
    }
    if (!entries.empty()) text.append("\r\n");

    std::error_code existsError;
    if (fs::is_regular_file(newFilePath, existsError)) {
        try {
            // The whole text is compared, so a file with the same entries in another order, or
            // with comment lines, counts as different and is written over. Comments are not kept
            // in the map and are lost then.
            if (engine::ReadWholeFile(newFilePath) == text) return;
        } catch (const engine::EngineError&) {
            // Unreadable: written over below, or the write reports why it cannot be.
        }
    }
    TextFileWriter writer = FileManager::CreatTextFile(newFilePath);
    writer.Write(text);
    writer.Close();
}

IniConfig::Value IniConfig::GetValue(const fs::path& path, std::string_view sectionName,
                                     std::string_view settingName) {
    // Goes through the public constructor, so even asking for a value creates the file when it is
    // missing.
    return IniConfig(path).GetValue(sectionName, settingName);
}

IniConfig IniConfig::SetValue(const fs::path& path, std::string_view sectionName,
                              std::string_view settingName, Value settingValue) {
    IniConfig store(path);
    store.SetValue(sectionName, settingName, std::move(settingValue));
    return store;
}

}  // namespace Common
