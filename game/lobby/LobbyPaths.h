#pragma once

namespace ScenesScripts::Lobby::LobbyPaths {

// The lobby's scene and templates; their pictures are in LobbyArt.h.

inline constexpr const char* LobbyScene = "Game-Lobby";
inline constexpr const char* NameSetCanvas = "GameObject/Scene/UIMain/NameSetCanvas";
inline constexpr const char* GameCanvas = "GameObject/Scene/UIMain/GameCanvas";
/// The pet adoption screen, opened from the pet corner.
inline constexpr const char* PetSelectCanvas = "GameObject/Scene/UIMain/Pet/PetSelectCanvas";
/// The settings canvas (registered by the settings area).
inline constexpr const char* SettingCanvas = "GameObject/Scene/UIMain/Setting/SettingCanvas";
/// The chat screen, registered by game/ai (ChatContent.h).
inline constexpr const char* AIChatCanvas = "GameObject/Scene/UIMain/AI/AIChatCanvas";

}  // namespace ScenesScripts::Lobby::LobbyPaths
