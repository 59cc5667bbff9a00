/*
 * Builds the plot list on the first Open that succeeds and afterwards only switches the panel on
 * and off, reusing that list.
 */
#include "game/lobby/LobbyPlotPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/story/StoryPaths.h"

namespace ScenesScripts::Lobby {

void LobbyPlotPanel::Open() {
    // m_list is set only once the list has been made, so an Open that stops at a missing place or
    // template leaves it empty and the next Open tries again.
    if (!m_list) {
        engine::Resources& resources = engine::Engine::Current().resources();
        engine::GameObject* content = Content.TryGet();
        if (!content) {
            engine::Debug::LogError("The story panel has no place for the plot list");
            return;
        }
        if (!resources.HasTemplate(GalPlot::StoryPaths::PlotList)) {
            engine::Debug::LogWarning(std::string("The story panel stays shut: no template '") +
                                      GalPlot::StoryPaths::PlotList + "' in this version");
            return;
        }
        engine::GameObject& list =
            resources.Instantiate(GalPlot::StoryPaths::PlotList, &content->transform());
        if (dynamic_cast<engine::RectTransform*>(&list.transform())) GameManager::StretchOverParent(list);
        m_list = list;
    }
    if (auto* panel = Panel.TryGet()) panel->SetActive(true);
}

void LobbyPlotPanel::Close() {
    // Hides the panel without destroying anything; the list stays under Content for the next Open.
    if (auto* panel = Panel.TryGet()) panel->SetActive(false);
}

}  // namespace ScenesScripts::Lobby
