#pragma once

namespace ScenesScripts::MiniGame::Jump::JumpPaths {

// The runner's scene and templates; its pictures are in JumpArt.h.

inline constexpr const char* JumpScene = "Jump";
inline constexpr const char* Menu = "GameObject/Scene/MiniGame/Jump/MiniGame_Jump_Menu";
/// Her object, which the menu's start switches to running.
inline constexpr const char* Player = "MainCanvas/Vozadivade";

}  // namespace ScenesScripts::MiniGame::Jump::JumpPaths
