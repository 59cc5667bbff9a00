/*
 * Parses the plot catalogue and reports mistakes in it as diagnostics with line numbers.
 * ReadCatalogue builds the element tree, then CatalogueReader turns each child of the root into an
 * entry whose pointers refer back into that tree. A first pass checks the entries one by one and
 * collects the ids; a second checks the plot conditions against them. Only text that fails to
 * parse yields no catalogue; other problems are reported and the reading goes on.
 */
#include "tools/plotcheck/Catalogue.h"

#include <algorithm>
#include <map>

#include "game/story/PlotCatalogue.h"
#include "tools/plotcheck/NameSuggestion.h"

namespace plotcheck {
namespace {

// The names accepted without a warning, also used for spelling suggestions. A description is
// allowed but neither stored nor required.
const std::vector<std::string_view> kEntryParts = {"id",  "title",  "description",
                                                   "img", "reward", "condition"};

// Scans to the end instead of stopping at the first match, so the last of several equal names
// wins. Returns null when there is none.
const LocatedElement* LastChild(const LocatedElement& element, std::string_view name) {
    const LocatedElement* last = nullptr;
    for (const LocatedElement& child : element.children) {
        if (child.name == name) last = &child;
    }
    return last;
}

// Holds references only, so the catalogue and the diagnostics must outlive it. The root must be
// filled before Read and stay unmodified afterwards, because the entries point into it.
class CatalogueReader {
public:
    CatalogueReader(Catalogue& catalogue, DiagnosticList& diagnostics)
        : m_catalogue(catalogue), m_diagnostics(diagnostics) {}

    void Read() {
        std::map<std::string, int> idLines;
        for (const LocatedElement& element : m_catalogue.root.children) {
            CatalogueEntry entry = ReadEntry(element);
            if (entry.id != nullptr) {
                // emplace keeps the first line for an id, so a third use is also reported against
                // the first. Empty ids take part too: two of them count as a repeat.
                const auto [earlier, added] = idLines.emplace(entry.id->text, entry.id->line);
                if (!added) {
                    Error(entry.id->line, "plot id '" + entry.id->text + "' is already used on line " +
                                              std::to_string(earlier->second) +
                                              "; the save record keeps one completion per id");
                }
            }
            m_catalogue.entries.push_back(entry);
        }
        // Needs a pass of its own, because a condition may name a plot that stands later in the
        // catalogue.
        for (const CatalogueEntry& entry : m_catalogue.entries) {
            if (entry.condition == nullptr) continue;
            for (const LocatedElement& requirement : entry.condition->children) {
                if (requirement.name == "plot" && idLines.count(requirement.text) == 0) {
                    Error(requirement.line, "the condition needs plot '" + requirement.text +
                                                "' done, but the catalogue has no plot with that id");
                }
            }
        }
    }

private:
    CatalogueEntry ReadEntry(const LocatedElement& element) {
        CatalogueEntry entry{&element};
        std::map<std::string, int> seen;
        for (const LocatedElement& part : element.children) {
            // Unknown names are recorded as well, but the check below comes first, so a repeated
            // unknown part is reported as unknown each time and not as overwritten.
            const auto [earlier, added] = seen.emplace(part.name, part.line);
            if (std::find(kEntryParts.begin(), kEntryParts.end(), part.name) == kEntryParts.end()) {
                Warning(part.line, "unknown part <" + part.name + "> of a catalogue entry is ignored" +
                                       DidYouMean(part.name, kEntryParts));
            } else if (!added) {
                Warning(earlier->second, "<" + part.name + "> is overwritten by the one on line " +
                                             std::to_string(part.line) + " of the same entry");
                earlier->second = part.line;
            }
        }
        // As in the lobby, a repeated part overwrites the earlier one.
        entry.id = LastChild(element, "id");
        entry.title = LastChild(element, "title");
        entry.img = LastChild(element, "img");
        entry.reward = LastChild(element, "reward");
        entry.condition = LastChild(element, "condition");
        // Taken after the id is known, so later messages can name the entry; without an <id> they
        // say just "entry".
        const std::string which = entry.id ? "entry '" + entry.id->text + "'" : "entry";
        if (entry.id == nullptr) {
            Error(element.line, "catalogue entry has no <id>: it names no script and no completion");
        } else if (entry.id->text.empty()) {
            Error(entry.id->line, "catalogue entry has an empty <id>");
        }
        if (entry.title == nullptr) Warning(element.line, which + " has no <title>: the list shows no name");
        if (entry.img == nullptr)
            Warning(element.line, which + " has no <img>: the list has no picture for it");
        if (entry.reward == nullptr) {
            Warning(element.line, which + " has no <reward>: finishing it gives no affection");
        } else {
            // Only <love> counts in a reward, so a <plot> there gets the "ignored" warning, while
            // a condition accepts both.
            CheckNumbers(*entry.reward, "reward", {"love"});
        }
        if (entry.condition == nullptr) {
            Error(element.line, which +
                                    " has no <condition>: the lobby fails to evaluate it; write an empty "
                                    "<condition/> for a plot that is always unlocked");
        } else {
            CheckNumbers(*entry.condition, "condition", {"plot", "love"});
        }
        return entry;
    }

    // Checks the direct children of a reward or condition. The text of <love> must be readable;
    // other names need only be in the known list, and whether a required plot exists is left to
    // the second pass in Read.
    void CheckNumbers(const LocatedElement& element, std::string_view what,
                      const std::vector<std::string_view>& known) {
        for (const LocatedElement& child : element.children) {
            if (child.name == "love") {
                if (!ReadLove(child.text)) {
                    Error(child.line,
                          "<love> holds '" + child.text +
                              "', which is not a decimal number with a point; the app counts it as 0");
                }
            } else if (std::find(known.begin(), known.end(), child.name) == known.end()) {
                Warning(child.line, "<" + child.name + "> in <" + std::string(what) + "> is ignored" +
                                        DidYouMean(child.name, known));
            }
        }
    }

    void Error(int line, std::string message) {
        m_diagnostics.Error(m_catalogue.file, line, std::move(message));
    }
    void Warning(int line, std::string message) {
        m_diagnostics.Warning(m_catalogue.file, line, std::move(message));
    }

    Catalogue& m_catalogue;
    DiagnosticList& m_diagnostics;
};

}  // namespace

std::optional<float> ReadLove(std::string_view text) {
    // The app reads the number as a double and keeps it in the save record's 32-bit float.
    const std::optional<double> value = ScenesScripts::GalPlot::TryReadDecimal(text);
    if (!value) return std::nullopt;
    // Narrowing rounds to the nearest float, so a double of 0.1 becomes about 0.100000001.
    return static_cast<float>(*value);
}

std::optional<Catalogue> ReadCatalogue(std::string file, std::string_view text, DiagnosticList& diagnostics) {
    Catalogue catalogue;
    catalogue.file = std::move(file);
    try {
        catalogue.root = ParseLocatedXml(text);
    } catch (const LocatedXmlError& error) {
        // The name has been moved into the catalogue by now, so it must be read from there and not
        // from the parameter.
        diagnostics.Error(catalogue.file, error.line(), error.what());
        return std::nullopt;
    }
    CatalogueReader(catalogue, diagnostics).Read();
    // The entries stay valid on return because a Catalogue can only be moved, which hands over the
    // tree's storage without relocating its elements.
    return catalogue;
}

}  // namespace plotcheck
