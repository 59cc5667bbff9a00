#include "game/story/UnlockCondition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "game/story/PlotCatalogue.h"

namespace ScenesScripts::GalPlot {

namespace {

/// A fraction of full affection as the lobby's "/100" shows it: at most two decimals, no trailing zeros.
std::string OutOfHundred(double fraction) {
    const double shown = std::round(fraction * 100 * 100) / 100;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown == 0 ? 0.0 : shown);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool IsPlotDone(const GameManager::Model_UserInfo& record, std::string_view id) {
    return std::any_of(
        record.PlotData.begin(), record.PlotData.end(),
        [&](const GameManager::Model_PlotSatus& plot) { return plot.id == id && plot.isDone; });
}

bool ConditionIsMet(const XmlElement& condition, const GameManager::Model_UserInfo& record) {
    return ConditionHolds(condition, record.LoveLevel,
                          [&](std::string_view id) { return IsPlotDone(record, id); });
}

std::string UnlockNotice(const XmlElement& condition, const PlotTitleLookup& titleOf) {
    std::vector<std::string> steps;
    for (const XmlElement& requirement : condition.children()) {
        if (requirement.name() == "plot") {
            const std::optional<std::string> title = titleOf ? titleOf(requirement.text()) : std::nullopt;
            steps.push_back("完成《" + title.value_or(requirement.text()) + "》");
        } else if (requirement.name() == "love") {
            steps.push_back("好感度超过 " + OutOfHundred(ReadDecimal(requirement.text())) + " ");
        }
    }
    if (steps.empty()) return "尚未解锁。";
    // A number keeps a space on each side, as it does in the lobby's texts.
    std::string notice = steps.front();
    for (std::size_t i = 1; i < steps.size(); ++i) notice += "并且" + steps[i];
    return notice + "后解锁。";
}

}  // namespace ScenesScripts::GalPlot
