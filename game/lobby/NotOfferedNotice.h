#pragma once

namespace ScenesScripts::Lobby {

/// The message popup for controls of features this version does not offer yet.
void ShowNotOfferedNotice();

}  // namespace ScenesScripts::Lobby
