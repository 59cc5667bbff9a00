#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace plotcheck {

/// The resource folders the checker reads, searched in order with the engine's own rules (a resource
/// path plus one of the extensions of its kind, first folder first).
class ContentFiles {
public:
    explicit ContentFiles(std::vector<std::filesystem::path> roots);

    /// The file a resource path resolves to, or empty.
    std::filesystem::path FindText(std::string_view resourcePath) const;
    std::filesystem::path FindPicture(std::string_view resourcePath) const;
    std::filesystem::path FindAudio(std::string_view resourcePath) const;

    /// Raises engine::EngineError (a std::runtime_error) naming the file when it cannot be read.
    static std::string Read(const std::filesystem::path& file);

    /// The resource names (file names without extension) of the text files directly in `folder` of
    /// any root, sorted, each once.
    std::vector<std::string> TextNamesIn(std::string_view folder) const;

    const std::vector<std::filesystem::path>& Roots() const { return m_resources.roots(); }

private:
    engine::Resources m_resources;
};

}  // namespace plotcheck
