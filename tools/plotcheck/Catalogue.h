#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/LocatedXml.h"

namespace plotcheck {

/// One entry of the plot catalogue, parts as the lobby reads them (a repeated part overwrites).
struct CatalogueEntry {
    const LocatedElement* element = nullptr;
    const LocatedElement* id = nullptr;
    const LocatedElement* title = nullptr;
    const LocatedElement* img = nullptr;
    const LocatedElement* reward = nullptr;
    const LocatedElement* condition = nullptr;
};

/// The catalogue; the pointers point into `root` (moving keeps them valid, copying is not allowed).
struct Catalogue {
    std::string file;
    LocatedElement root;
    std::vector<CatalogueEntry> entries;

    Catalogue() = default;
    Catalogue(Catalogue&&) = default;
    Catalogue& operator=(Catalogue&&) = default;
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
};

/// Reads the catalogue and reports entries without their parts, repeated or unknown parts, repeated
/// ids, unknown requirements and rewards, and unreadable "love" numbers. Nothing when the text is not
/// XML (reported).
std::optional<Catalogue> ReadCatalogue(std::string file, std::string_view text, DiagnosticList& diagnostics);

/// A "love" number as the save record takes it (a 32-bit float); nothing when it is unreadable (the
/// app then counts 0).
std::optional<float> ReadLove(std::string_view text);

}  // namespace plotcheck
