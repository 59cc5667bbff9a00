#pragma once

#include "game/lobby/LobbyPaths.h"

namespace ScenesScripts::Setting::SettingPaths {

// The settings canvas (opened by the lobby) and its pages; their pictures are in SettingArt.h.

inline constexpr const char* SettingCanvas = Lobby::LobbyPaths::SettingCanvas;
inline constexpr const char* USetting = "GameObject/Scene/UIMain/Setting/Conent-Usetting";
inline constexpr const char* SpecialSetting = "GameObject/Scene/UIMain/Setting/Content_Special";
inline constexpr const char* Need = "GameObject/Scene/UIMain/Setting/Conent-Need";
inline constexpr const char* About = "GameObject/Scene/UIMain/Setting/Conent-About";
inline constexpr const char* Sponsor = "GameObject/Scene/UIMain/Setting/Conent-Sponsor";

/// The city table read by the special settings page.
inline constexpr const char* CityTable = "Config/city";
/// The notices the build writes from the libraries the app links.
inline constexpr const char* ThirdPartyNotices = "TextAsset/ThirdPartyNotices";

}  // namespace ScenesScripts::Setting::SettingPaths
