#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {

/// One plot offered in the lobby. Every part is optional in the text; the list decides what a
/// missing part means.
struct PlotCatalogueEntry {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> img;  ///< file name below "Texture2D/Velkie/Plot/mask/"
    std::optional<XmlElement> reward;
    std::optional<XmlElement> condition;

    bool operator==(const PlotCatalogueEntry&) const = default;
};

inline constexpr std::string_view kPlotCataloguePath = "Config/plots";
inline constexpr std::string_view kMaskPictureFolder = "Texture2D/Velkie/Plot/mask/";

/// The entries of the catalogue text in display order; a repeated part overwrites the earlier one.
/// Throws XmlParseError when the text is not well-formed XML.
std::vector<PlotCatalogueEntry> ReadPlotCatalogue(std::string_view text);

/// Picture resource of a list picture file name.
std::string MaskPicturePath(std::string_view fileName);

/// A decimal number written with a point (blanks around it and a leading '+' allowed), or none
/// for anything else: exponents, infinities, NaN, a comma.
std::optional<double> TryReadDecimal(std::string_view text);
/// TryReadDecimal, where anything unreadable counts as 0.
double ReadDecimal(std::string_view text);

/// The affection a reward grants: the sum of its "love" children.
double RewardLove(const XmlElement& reward);

/// Whether every "plot" and "love" child of `condition` holds; other children are ignored. "love"
/// is compared at the float precision of LoveLevel.
bool ConditionHolds(const XmlElement& condition, float loveLevel,
                    const std::function<bool(std::string_view plotId)>& isPlotDone);

}  // namespace ScenesScripts::GalPlot
