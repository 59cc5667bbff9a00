#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace ScenesScripts::Lobby {

/// Opens and shuts the lobby's story panel, which holds the plot list: the list is made
/// from its template under `Content` the first time the panel opens.
class LobbyPlotPanel : public engine::Component {
public:
    /// The panel, shut at first.
    engine::Ref<engine::GameObject> Panel;
    /// Where the plot list goes, inside the panel.
    engine::Ref<engine::GameObject> Content;

    /// Shows the panel with the plot list. While the app has no plot list the panel stays
    /// shut and the debug log says why.
    void Open();
    void Close();

private:
    engine::Ref<engine::GameObject> m_list;
};

}  // namespace ScenesScripts::Lobby
