/*
 * Reads the plot list from XML text and answers questions about its rewards and conditions.
 * ReadPlotCatalogue copies the parts of each entry; RewardLove and ConditionHolds later work on
 * the reward and condition elements, reading numbers through ReadDecimal.
 */
#include "game/story/PlotCatalogue.h"

#include <charconv>
#include <cmath>

namespace ScenesScripts::GalPlot {

namespace {

std::optional<XmlElement> LastChild(const XmlElement& entry, std::string_view name) {
    std::vector<XmlElement> named = entry.ChildrenNamed(name);
    if (named.empty()) return std::nullopt;
    return std::move(named.back());
}

// Keeps a missing element (no value) apart from one that is present but has no text.
std::optional<std::string> TextOf(const std::optional<XmlElement>& element) {
    if (!element) return std::nullopt;
    return element->text();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<PlotCatalogueEntry> ReadPlotCatalogue(std::string_view text) {
    const XmlElement root = ParseXmlDocument(text);
    std::vector<PlotCatalogueEntry> entries;
    const std::vector<XmlElement> children = root.children();
    entries.reserve(children.size());
    // Each child of the root becomes an entry, whatever its element name.
    for (const XmlElement& entry : children) {
        entries.push_back({TextOf(LastChild(entry, "id")), TextOf(LastChild(entry, "title")),
                           TextOf(LastChild(entry, "description")), TextOf(LastChild(entry, "img")),
                           LastChild(entry, "reward"), LastChild(entry, "condition")});
    }
    return entries;
}

std::string MaskPicturePath(std::string_view fileName) {
    return std::string(kMaskPictureFolder) + std::string(fileName);
}

std::optional<double> TryReadDecimal(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // "1e3" stops at the "e" and fails the end check; "inf" parses in full and is caught by
    // isfinite.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double ReadDecimal(std::string_view text) { return TryReadDecimal(text).value_or(0); }

double RewardLove(const XmlElement& reward) {
    double total = 0;
    for (const XmlElement& love : reward.ChildrenNamed("love")) total += ReadDecimal(love.text());
    return total;
}

// A condition without children holds. Unreadable "love" text counts as 0 and so asks for a level
// above 0. The cast matters: as a double, 0.3 is less than 0.3f and would unlock at an equal
// level.
bool ConditionHolds(const XmlElement& condition, float loveLevel,
                    const std::function<bool(std::string_view plotId)>& isPlotDone) {
    for (const XmlElement& requirement : condition.children()) {
        if (requirement.name() == "plot") {
            if (!isPlotDone(requirement.text())) return false;
        } else if (requirement.name() == "love") {
            // At LoveLevel's own precision: a value written as the current level is equal and locks.
            if (!(static_cast<float>(ReadDecimal(requirement.text())) < loveLevel)) return false;
        }
    }
    return true;
}

}  // namespace ScenesScripts::GalPlot
