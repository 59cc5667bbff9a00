#pragma once

namespace engine {
class Engine;
}

namespace Common {

/// Registers "GameObject/Popup/Popup_Message", "GameObject/Popup/Popup_Dialog",
/// "GameObject/Popup/Popup_DynamicIsland" and "GameObject/Popup/WaitLoading". Each instance
/// carries its own window canvas above the scene's canvases; pictures missing from the
/// package are replaced by plain colours. Call once per engine.
void RegisterPopupContent(engine::Engine& engine);

}  // namespace Common
