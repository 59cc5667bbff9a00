#pragma once

#include <string>

namespace ScenesScripts::MiniGame::XiaoXiaoLe::XiaoXiaoLePaths {

// The match-3 game's scene, templates and sounds; its pictures are in XiaoXiaoLeArt.h.

inline constexpr const char* Scene = "XiaoXiaoLe";
/// The play field: the board, its tiles and the screen fit; made when a game starts.
inline constexpr const char* Play = "GameObject/Scene/MiniGame/XiaoXiaoLe/Play";
/// The fruit pictures, "…/Fruit/0" … ; their number is the number of kinds.
inline const std::string FruitPrefix = "GameObject/Scene/MiniGame/XiaoXiaoLe/Fruit/";
inline constexpr const char* DisappearEffect = "GameObject/Scene/MiniGame/XiaoXiaoLe/DisappearEffect";
inline constexpr const char* ScoreEffect = "GameObject/Scene/MiniGame/XiaoXiaoLe/ScoreEffect";

inline constexpr const char* SoundPlayer = "AudioSystem/Audio Source - Back";
inline constexpr const char* ExchangeSound = "Audio/MiniGame/XiaoXiaoLe/exchange";
/// Followed by 1 … 6.
inline const std::string XiaoSound = "Audio/MiniGame/XiaoXiaoLe/xiao";
/// Followed by 1 … 5.
inline const std::string MediumPicture = "Texture2D/Velkie/Medium/medium";

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe::XiaoXiaoLePaths
