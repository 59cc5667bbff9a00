/*
 * Maps resource paths to files and folders to resource names. The Find functions differ only in
 * the extension list they pass to Locate, and TextNamesIn filters by the same list as FindText, so
 * both agree on what counts as a text file.
 */
#include "tools/plotcheck/ContentFiles.h"

#include <algorithm>
#include <set>

#include "engine/io/AtomicFileWriter.h"

namespace plotcheck {

ContentFiles::ContentFiles(std::vector<std::filesystem::path> roots) : m_resources(std::move(roots)) {}

std::filesystem::path ContentFiles::FindText(std::string_view resourcePath) const {
    return m_resources.Locate(resourcePath, engine::ResourceTraits<engine::TextAsset>::Extensions());
}

std::filesystem::path ContentFiles::FindPicture(std::string_view resourcePath) const {
    return m_resources.Locate(resourcePath, engine::ResourceTraits<engine::PictureData>::Extensions());
}

std::filesystem::path ContentFiles::FindAudio(std::string_view resourcePath) const {
    return m_resources.Locate(resourcePath, engine::ResourceTraits<engine::AudioData>::Extensions());
}

std::string ContentFiles::Read(const std::filesystem::path& file) { return engine::ReadWholeFile(file); }

std::vector<std::string> ContentFiles::TextNamesIn(std::string_view folder) const {
    const auto extensions = engine::ResourceTraits<engine::TextAsset>::Extensions();
    // The set gives the sorted order and drops repeats, such as a name present in two roots or
    // under two extensions.
    std::set<std::string> names;
    for (const auto& root : Roots()) {
        std::error_code error;
        // With the error_code overloads a root that lacks this folder gives no names instead of
        // throwing, and a failure while advancing ends the listing of that root only.
        for (auto it = std::filesystem::directory_iterator(root / std::string(folder), error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            const std::string extension = it->path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
                names.insert(it->path().stem().string());
            }
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace plotcheck
