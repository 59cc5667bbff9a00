#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Errors.h"
#include "game/frame/settings/SectionPair.h"

namespace Common {

/// An INI file that cannot be taken into a store, or an entry that cannot be written to one.
class IniConfigError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

/// A key-value store kept in an INI text file; every change rewrites the file at once (atomically), so
/// the file always mirrors the map. No lock: use a store from one thread at a time.
///
/// File format, read: UTF-8 with or without byte-order mark; lines end in "\n", "\r\n" or "\r"; blank
/// lines and lines whose very first character is '#' are skipped; a trimmed line "[name]" starts the
/// section "name"; any other line is split at its first '=' into key and value (neither trimmed
/// again), and a line without '=' is a key with a null value; lines before the first header belong to
/// the section "ROOT". Written: "[section]\r\n", then "key=value\r\n" or "key\r\n" per entry, then
/// "\r\n", UTF-8 without byte-order mark, sections and keys in byte order.
class IniConfig {
public:
    using Value = std::optional<std::string>;  ///< std::nullopt: a key stored without '='.
    using Map = std::unordered_map<SectionPair, Value, SectionPairHash>;

    /// Reads the file; when it does not exist, writes the empty store there (folder included).
    /// Raises IniConfigError (also written to the debug log) naming the file and line when one section
    /// holds a key twice, and engine::EngineError naming the path when the file cannot be read or
    /// created.
    explicit IniConfig(std::filesystem::path iniPath);

    /// A store for `iniPath` holding what `text` says (the file format above), without reading or
    /// writing the file: it is written at the store's first change. For a store that must go on
    /// when its file cannot be taken. Raises IniConfigError as the constructor does.
    static IniConfig FromText(std::filesystem::path iniPath, std::string_view text);

    /// The stored value; "" when the pair is absent (or on any error), std::nullopt for a key stored
    /// without '='. Never raises.
    Value GetValue(std::string_view sectionName, std::string_view settingName) const noexcept;

    /// Replaces or adds the pair (std::nullopt stores a bare key), then saves the whole store.
    /// Raises IniConfigError, changing nothing, for text that would not read back as the same entry
    /// (line breaks anywhere; in a key '=', a leading '#' or white space at either end; ...). When
    /// saving fails the store keeps its previous content and the error is raised.
    void SetValue(std::string_view sectionName, std::string_view settingName, Value settingValue);

    /// Removes the pair if present, then saves (also when nothing was removed). When saving fails the
    /// pair stays and the error is raised.
    void Delete(std::string_view sectionName, std::string_view settingName);

    /// The keys of a section, in no particular order; empty for an unknown section.
    std::vector<std::string> EnumSection(std::string_view sectionName) const;

    /// SaveSettings(iniFilePath).
    void Save() const;
    /// Writes the whole store to `newFilePath`, replacing that file atomically; a file that already
    /// holds exactly this text is left alone (nothing to write on a full disk). Raises on failure.
    void SaveSettings(const std::filesystem::path& newFilePath) const;

    const std::filesystem::path& IniFilePath() const { return iniFilePath; }
    const Map& KeyPairs() const { return keyPairs; }

    /// IniConfig(path).GetValue(...). Opening the store may raise as the constructor does.
    static Value GetValue(const std::filesystem::path& path, std::string_view sectionName,
                          std::string_view settingName);
    /// IniConfig(path).SetValue(...); returns that store.
    static IniConfig SetValue(const std::filesystem::path& path, std::string_view sectionName,
                              std::string_view settingName, Value settingValue);

private:
    struct Unread {};
    IniConfig(std::filesystem::path iniPath, Unread) : iniFilePath(std::move(iniPath)) {}
    void Read(std::string_view text);

    Map keyPairs;
    std::filesystem::path iniFilePath;
};

}  // namespace Common
