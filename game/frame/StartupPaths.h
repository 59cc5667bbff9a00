#pragma once

namespace GameManager::StartupPaths {

// The start-up's scenes and templates, and the pictures they show.

inline constexpr const char* LogoScene = "Logo";       // build index 0
inline constexpr const char* InitScene = "Game-Init";  // build index 1
/// The bootstrap object that fills the service locator.
inline constexpr const char* Bootstrap = "GameObject/Server/ServerManager";

inline constexpr const char* LogoPicture = "Texture2D/Logo/VelkieLogo";  // transparent

}  // namespace GameManager::StartupPaths
