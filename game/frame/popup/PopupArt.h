#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Common::PopupArt {

// Pictures of the popup templates, shown at their own pixel size on the reference canvas.
// A missing picture is not an error: the element is filled with its fallback colour.

inline constexpr std::string_view Panel = "Texture2D/UI/Panel";                        // 960 × 600
inline constexpr std::string_view TitleBar = "Texture2D/UI/TitleBar";                  // 960 × 112
inline constexpr std::string_view TitleBarClosable = "Texture2D/UI/TitleBarClosable";  // no right star
inline constexpr std::string_view ButtonPrimary = "Texture2D/UI/ButtonPrimary";        // 360 × 112
inline constexpr std::string_view ButtonSecondary = "Texture2D/UI/ButtonSecondary";    // 360 × 112
inline constexpr std::string_view CloseIcon = "Texture2D/UI/Close";                    // 96 × 96
inline constexpr std::string_view IslandPill = "Texture2D/UI/DynamicIsland";           // 760 × 128
inline constexpr std::string_view IconInfo = "Texture2D/UI/IconInfo";                  // 96 × 96
inline constexpr std::string_view IconWarning = "Texture2D/UI/IconWarning";
inline constexpr std::string_view IconError = "Texture2D/UI/IconError";
inline constexpr std::string_view IconNotice = "Texture2D/UI/IconNotice";
inline constexpr std::string_view WaitSpinner = "Texture2D/UI/WaitSpinner";  // 160 × 160
inline constexpr std::string_view WaitDim = "Texture2D/UI/WaitDim";          // 32 × 32, stretched
inline constexpr std::string_view WaitCard = "Texture2D/UI/WaitCard";        // 560 × 320

/// Text straight on the start screen's grass, where the darker tufts leave the ink too light.
inline constexpr engine::Color InkDeep{0x3A / 255.0f, 0x30 / 255.0f, 0x4A / 255.0f, 1};  // #3A304A
/// Titles on the lilac bands and labels on the primary buttons. White is not readable on the
/// light end of their gradient; the ink is, across all of it.
inline constexpr engine::Color OnLilac{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};
/// Rich-text colours on the app's paper: an orange for a new version number, a violet for
/// headings inside running text.
inline constexpr std::string_view TextOrange = "#B5470B";
inline constexpr std::string_view TextViolet = "#7452B8";

/// The darker band along the bottom of panels, cards and buttons; text is centred above it.
inline constexpr float Lip = 10;

// The app's palette.
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};        // #5E4B6E
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};                  // #FFF8EC
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};      // #B89CE8
inline constexpr engine::Color LilacDeep{0x9A / 255.0f, 0x7C / 255.0f, 0xD6 / 255.0f, 1};  // #9A7CD6
inline constexpr engine::Color Dim{Ink.r, Ink.g, Ink.b, 0.55f};
inline constexpr engine::Color IslandFill{Ink.r, Ink.g, Ink.b, 0.94f};
inline constexpr engine::Color InfoBlue{0x8C / 255.0f, 0xC8 / 255.0f, 0xF6 / 255.0f, 1};    // #8CC8F6
inline constexpr engine::Color WarningYellow{1, 0xD6 / 255.0f, 0x6E / 255.0f, 1};           // #FFD66E
inline constexpr engine::Color ErrorPink{1, 0x9A / 255.0f, 0xA8 / 255.0f, 1};               // #FF9AA8
inline constexpr engine::Color NoticeMint{0x9B / 255.0f, 0xE0 / 255.0f, 0xC6 / 255.0f, 1};  // #9BE0C6

/// Root canvases of the popups sit above every scene canvas, the island above the other
/// popups so a notice is never hidden behind a dialog, and all of them below the loading
/// screen of a scene switch (32767), which covers the scene they belong to.
inline constexpr int PopupSortingOrder = 30000;
inline constexpr int IslandSortingOrder = 30100;

}  // namespace Common::PopupArt
