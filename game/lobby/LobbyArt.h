#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::Lobby::LobbyArt {

// Pictures of the lobby. The room and her figure are world pictures (100 pixels make one
// world unit); the rest are interface pieces shown at their own size on the 1920 × 1080
// reference canvas. A missing picture only costs its look: the element shows a colour.

inline constexpr std::string_view Room = "Texture2D/Lobby/Room";                // 2560 × 1080
inline constexpr std::string_view Velkie = "Texture2D/Lobby/Velkie";            // 360 × 580
inline constexpr std::string_view VelkieBlink = "Texture2D/Lobby/VelkieBlink";  // 360 × 580, eyelids only
inline constexpr std::string_view TopBar = "Texture2D/Lobby/TopBar";            // 1000 × 120
/// Panels with their title band drawn in: the story panel and the game menu.
inline constexpr std::string_view PlotPanel = "Texture2D/Lobby/PlotPanel";  // 1760 × 660
inline constexpr std::string_view GamePanel = "Texture2D/Lobby/GamePanel";  // 1536 × 560
inline constexpr float PanelBand = 104;
inline constexpr std::string_view Avatar = "Texture2D/Lobby/Avatar";            // 104 × 104
inline constexpr std::string_view Coin = "Texture2D/Lobby/Coin";                // 64 × 64
inline constexpr std::string_view Heart = "Texture2D/Lobby/Heart";              // 64 × 64
inline constexpr std::string_view ButtonStory = "Texture2D/Lobby/ButtonStory";  // 140 × 140 each
inline constexpr std::string_view ButtonGames = "Texture2D/Lobby/ButtonGames";
inline constexpr std::string_view ButtonChat = "Texture2D/Lobby/ButtonChat";
inline constexpr std::string_view ButtonPet = "Texture2D/Lobby/ButtonPet";
inline constexpr std::string_view ButtonSettings = "Texture2D/Lobby/ButtonSettings";  // 112 × 112
inline constexpr std::string_view ArrowLeft = "Texture2D/Lobby/ArrowLeft";            // 112 × 112
inline constexpr std::string_view ArrowRight = "Texture2D/Lobby/ArrowRight";
/// Behind the captions under the buttons, at its own size.
inline constexpr std::string_view CaptionPill = "Texture2D/Lobby/CaptionPill";  // 160 × 46
inline constexpr std::string_view GameTilePrefix = "Texture2D/Lobby/Game/";     // + scene name, 240 × 240

/// The pet screen: its backdrop (stretched to cover the window) and the rug under the middle pet;
/// the pets themselves are listed in PetCatalogue.
inline constexpr std::string_view PetBack = "Texture2D/Pet/PetBack";  // 1920 × 1080
inline constexpr std::string_view PetRug = "Texture2D/Pet/Rug";       // 800 × 200

inline constexpr float PixelsPerUnit = 100;

// Colours of the interface, from the app's palette.
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};
inline constexpr engine::Color LilacPale{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};
inline constexpr engine::Color Rose{0xF2 / 255.0f, 0x9B / 255.0f, 0xB4 / 255.0f, 1};
inline constexpr engine::Color Gold{1, 0xD6 / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color Wall{1, 0xEB / 255.0f, 0xD9 / 255.0f, 1};
/// The caption pill's cream (also its fallback), so the ink reads over any part of the room.
inline constexpr engine::Color CaptionPillFill{1, 0xF8 / 255.0f, 0xEC / 255.0f, 0.85f};

}  // namespace ScenesScripts::Lobby::LobbyArt
