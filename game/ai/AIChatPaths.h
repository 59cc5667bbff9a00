#pragma once

namespace AI::AIChatPaths {

// The chat screen's templates and the diagnostic scene; the screen itself is registered under
// ScenesScripts::Lobby::LobbyPaths::AIChatCanvas, where the lobby opens it.

inline constexpr const char* List_Me = "GameObject/Scene/UIMain/AI/List_Me";
inline constexpr const char* List_Velkie = "GameObject/Scene/UIMain/AI/List_Velkie";
/// A scene that runs TestScript's exchange and shows its answer.
inline constexpr const char* TestScene = "AIChat-Test";

/// The lobby objects the screen uses: her figure's voice and the background music.
inline constexpr const char* VelkieBody = "Vozadivade/Vozadivade_AIChat/Body";
inline constexpr const char* BackgroundMusic = "AudioSystem/Audio_Back";

}  // namespace AI::AIChatPaths
