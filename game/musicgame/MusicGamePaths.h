#pragma once

#include <string>
#include <string_view>

namespace ScenesScripts::MusicGame::MusicGamePaths {

// The rhythm game's scene, templates and content; its pictures and colours are in MusicGameArt.h.

inline constexpr const char* Scene = "MusicGame";
inline constexpr const char* Item = "GameObject/Scene/MiniGame/MusicGame/Item";
inline constexpr const char* Food = "GameObject/Scene/MiniGame/MusicGame/Food";
inline constexpr const char* BoomClickEffice = "GameObject/Scene/MiniGame/MusicGame/BoomClickEffice";
inline constexpr const char* PauseCanvas = "GameObject/Scene/MiniGame/MusicGame/PauseCanvas";
inline constexpr const char* OverCanvas = "GameObject/Scene/MiniGame/MusicGame/OverCanvas";

/// The slide that carries the song list off the screen when a song starts.
inline constexpr const char* ListPanel = "MainCanvas/GamePanel-Mask/Panel";

/// The song list (XML).
inline constexpr const char* SongList = "Audio/VelkieMusic/info";
/// A song's beat map (JSON).
inline std::string BeatMap(std::string_view id) { return "Audio/VelkieMusic/bets/bets" + std::string(id); }
/// A song.
inline std::string Song(std::string_view id) {
    return "Audio/VelkieMusic/music/music (" + std::string(id) + ")";
}
/// The burst's sound; only the first of the numbered sounds is used.
inline constexpr const char* BurstSound = "Audio/MiniGame/MusicGame/xiao1";

}  // namespace ScenesScripts::MusicGame::MusicGamePaths
