#pragma once

#include <string>

#include "game/story/PlotCompletion.h"

namespace ScenesScripts::Lobby {

/// The notice's title for a first completion: "好感度 +10" for a reward of 0.1 (the lobby's
/// affection × 100), "好感度 -5" for a negative one, "剧情完成" without any.
std::string CompletionNoticeTitle(const GalPlot::PlotCompletion& completion);
/// "完成了《初次见面》"; the plot's id stands for a missing title.
std::string CompletionNoticeContent(const GalPlot::PlotCompletion& completion);

/// Tells the player, in a dynamic-island notice with the heart, what the plot they just
/// finished for the first time gave them.
void ShowCompletionNotice(const GalPlot::PlotCompletion& completion);

}  // namespace ScenesScripts::Lobby
