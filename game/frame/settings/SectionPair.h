#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Common {

/// The address of one INI entry. Compared field by field, case-sensitive.
struct SectionPair {
    std::string Section;
    std::string Key;

    bool operator==(const SectionPair&) const = default;
};

struct SectionPairHash {
    std::size_t operator()(const SectionPair& pair) const noexcept {
        const std::size_t section = std::hash<std::string>{}(pair.Section);
        const std::size_t key = std::hash<std::string>{}(pair.Key);
        return section ^ (key + 0x9e3779b97f4a7c15ULL + (section << 6) + (section >> 2));
    }
};

}  // namespace Common
