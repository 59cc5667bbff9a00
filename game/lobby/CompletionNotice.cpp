/*
 * Words the notice for a finished plot from its reward and title, and passes it with the heart
 * picture to the popup manager.
 */
#include "game/lobby/CompletionNotice.h"

#include "engine/core/Engine.h"
#include "game/frame/popup/PopupManager.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LoveProgressText.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

std::string CompletionNoticeTitle(const GalPlot::PlotCompletion& completion) {
    const std::string amount = HundredfoldText(completion.love);
    // Compares the printed amount, not the number, so a reward that prints as "0" does not show up
    // as "+0".
    if (amount == "0") return "剧情完成";
    // Only a gain gets a sign added here; a negative amount is used as printed.
    return "好感度 " + (completion.love > 0 ? "+" + amount : amount);
}

std::string CompletionNoticeContent(const GalPlot::PlotCompletion& completion) {
    return "完成了《" + (completion.title.empty() ? completion.id : completion.title) + "》";
}

void ShowCompletionNotice(const GalPlot::PlotCompletion& completion) {
    auto heart = TemplateKit::OptionalPicture(engine::Engine::Current().resources(), LobbyArt::Heart);
    Common::PopupManager::PopDynamicIsland(CompletionNoticeTitle(completion),
                                           CompletionNoticeContent(completion), std::move(heart));
}

}  // namespace ScenesScripts::Lobby
