#pragma once

namespace GameManager::StartScreenPaths {

// Templates of the start scene, and the pictures they show. A missing picture is drawn as
// a plain colour.

inline constexpr const char* StartGame = "GameObject/Scene/InitGame/StartGame";
inline constexpr const char* UpdatePanel = "GameObject/Scene/InitGame/HotUpdate";
inline constexpr const char* PlayInstructions = "GameObject/Popup/Canvas_Popup_PlayInstructions";
// The account panels, opened from the start screen's account button.
inline constexpr const char* UserLogin = "GameObject/Popup/Popup_UserLogin";
inline constexpr const char* Register = "GameObject/Popup/Popup_Register";
inline constexpr const char* ResetPassword = "GameObject/Popup/Popup_ResetPassword";

inline constexpr const char* Background = "Texture2D/StartScreen/Background";              // 1920 × 1080
inline constexpr const char* StartButton = "Texture2D/StartScreen/StartButton";            // 560 × 160
inline constexpr const char* UpdateCard = "Texture2D/StartScreen/UpdateCard";              // 1200 × 720
inline constexpr const char* InstructionsCard = "Texture2D/StartScreen/InstructionsCard";  // 1280 × 860
inline constexpr const char* Title = "Texture2D/Logo/VelkieLogo";                          // 1200 × 500

}  // namespace GameManager::StartScreenPaths
