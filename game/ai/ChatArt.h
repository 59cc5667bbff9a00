#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace AI::ChatArt {

// Pictures of the chat screen (tools/artgen/ChatPictures.cpp), at their own size on the
// 1920 × 1080 reference canvas. A missing picture only costs its look: the element shows a colour.

inline constexpr std::string_view Panel = "Texture2D/AI/ChatPanel";        // 860 × 1000, title band 104
inline constexpr std::string_view InputBar = "Texture2D/AI/InputBar";      // 600 × 96
inline constexpr std::string_view SendButton = "Texture2D/AI/SendButton";  // 184 × 96
inline constexpr std::string_view TailVelkie = "Texture2D/AI/TailVelkie";  // 28 × 28
inline constexpr std::string_view TailMe = "Texture2D/AI/TailMe";          // 28 × 28
/// Her face beside her bubbles: the lobby's avatar.
inline constexpr std::string_view VelkieFace = "Texture2D/Lobby/Avatar";  // 104 × 104

inline constexpr engine::Vector2 PanelSize{860, 1000};
inline constexpr float Band = 104;
/// The list's paper inside the panel: from the left, the top (below the band), the right and the
/// bottom (above the input row) edges.
inline constexpr float ListLeft = 28, ListTop = 128, ListRight = 28, ListBottom = 150;

// Colours, from the app's palette.
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};        // #5E4B6E
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};                  // #FFF8EC
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};      // #B89CE8
inline constexpr engine::Color LilacDeep{0x9A / 255.0f, 0x7C / 255.0f, 0xD6 / 255.0f, 1};  // #9A7CD6
inline constexpr engine::Color LilacPale{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};  // #EDE3FB
/// On the list's pale lilac paper her bubbles are white and the player's a deeper lilac.
inline constexpr engine::Color HerBubble{1, 1, 1, 1};                                     // #FFFFFF
inline constexpr engine::Color MyBubble{0xDC / 255.0f, 0xCD / 255.0f, 0xF6 / 255.0f, 1};  // #DCCDF6

}  // namespace AI::ChatArt
