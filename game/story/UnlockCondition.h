#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/Model_UserInfo.h"
#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {

/// Whether the record holds the plot `id` as done.
bool IsPlotDone(const GameManager::Model_UserInfo& record, std::string_view id);

/// Whether the record meets every child of a catalogue "condition": each "plot" names a plot the
/// record holds as done, each "love" is strictly below LoveLevel. Other children are ignored. The
/// "love" values are compared at LoveLevel's own (float) precision, so a value written as the
/// current LoveLevel counts as equal and locks.
bool ConditionIsMet(const XmlElement& condition, const GameManager::Model_UserInfo& record);

/// The title of a plot of the catalogue by id, if the catalogue has one.
using PlotTitleLookup = std::function<std::optional<std::string>(std::string_view id)>;

/// What the player must do to unlock, in the condition's order, such as
/// "完成《初见》并且好感度超过 30 后解锁。"; affection is shown out of 100 as in the lobby. A plot
/// without a title is named by its id.
std::string UnlockNotice(const XmlElement& condition, const PlotTitleLookup& titleOf);

}  // namespace ScenesScripts::GalPlot
