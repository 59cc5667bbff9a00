/*
 * Makes and recognises the names of temporary files. Both directions share the constants below, so
 * that the clean-up of leftovers finds what the writer created; changing one strands files already
 * named the old way.
 */
#include "engine/io/TemporaryFileName.h"

#include <algorithm>
#include <random>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr std::size_t kSuffixLength = 12;
constexpr std::string_view kDigits = "0123456789abcdef";

std::string RandomSuffix() {
    std::random_device source;
    // Both bounds are inclusive, hence the minus one: indexes run from 0 to 15.
    std::uniform_int_distribution<std::size_t> digit(0, kDigits.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kDigits[digit(source)];
    return suffix;
}

}  // namespace

std::filesystem::path NewTemporaryPathFor(const std::filesystem::path& target) {
    const std::string name = "." + target.filename().string() + std::string(kMarker) + RandomSuffix();
    // For a bare file name the parent path is empty, and the result stays relative to the current
    // folder.
    return target.parent_path() / name;
}

bool IsTemporaryFileName(std::string_view fileName) {
    // "." + at least one character of the target's name + marker + suffix.
    if (fileName.size() < 2 + kMarker.size() + kSuffixLength || fileName.front() != '.') return false;
    // The length check above, at least 2 + 5 + 12 = 19 characters, keeps these subtractions from
    // wrapping below zero.
    const std::string_view suffix = fileName.substr(fileName.size() - kSuffixLength);
    const std::string_view marker =
        fileName.substr(fileName.size() - kSuffixLength - kMarker.size(), kMarker.size());
    return marker == kMarker && std::all_of(suffix.begin(), suffix.end(),
                                            [](char c) { return kDigits.find(c) != std::string_view::npos; });
}

}  // namespace engine
