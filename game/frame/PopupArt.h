#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Common::PopupArt {

// Pictures of the popup templates, each drawn at the size its element has (the
// interface stretches a picture over its rectangle). A missing picture is not an
// error: the element is filled with its fallback colour instead.

inline constexpr std::string_view Panel = "Texture2D/UI/Popup/panel";                 // 960 × 600
inline constexpr std::string_view TitleBar = "Texture2D/UI/Popup/title_bar";          // 960 × 96
inline constexpr std::string_view ButtonOK = "Texture2D/UI/Popup/button_ok";          // 280 × 88
inline constexpr std::string_view ButtonCancel = "Texture2D/UI/Popup/button_cancel";  // 280 × 88
inline constexpr std::string_view CloseIcon = "Texture2D/UI/Popup/close";             // 64 × 64
inline constexpr std::string_view IslandPill = "Texture2D/UI/Popup/island";           // 760 × 128
inline constexpr std::string_view LoadingBox = "Texture2D/UI/Popup/loading_box";      // 420 × 300
inline constexpr std::string_view Spinner = "Texture2D/UI/Popup/spinner";             // 96 × 96
inline constexpr std::string_view IconInfo = "Texture2D/UI/Popup/icon_info";          // 56 × 56
inline constexpr std::string_view IconWarning = "Texture2D/UI/Popup/icon_warning";
inline constexpr std::string_view IconError = "Texture2D/UI/Popup/icon_error";
inline constexpr std::string_view IconNotice = "Texture2D/UI/Popup/icon_notice";

inline constexpr engine::Color Accent{0.38039216f, 0.4392157f, 0.6666667f, 1};  // #6170AA
inline constexpr engine::Color PanelFill{0.98f, 0.98f, 1, 1};
inline constexpr engine::Color CancelFill{0.6f, 0.63f, 0.71f, 1};
inline constexpr engine::Color ContentInk{0.2f, 0.21f, 0.26f, 1};
inline constexpr engine::Color Backdrop{0, 0, 0, 0.55f};
inline constexpr engine::Color IslandFill{0.08f, 0.08f, 0.1f, 0.92f};
inline constexpr engine::Color LoadingFill{0.12f, 0.12f, 0.16f, 0.97f};
inline constexpr engine::Color ErrorFill{0.86f, 0.27f, 0.27f, 1};
inline constexpr engine::Color WarningFill{0.95f, 0.65f, 0.15f, 1};
inline constexpr engine::Color NoticeFill{0.3f, 0.55f, 0.9f, 1};
inline constexpr engine::Color InfoFill{0.25f, 0.7f, 0.6f, 1};

/// Root canvases of the popups sit above every scene canvas, the island above the other
/// popups so a notice is never hidden behind a dialog, and all of them below the loading
/// screen of a scene switch (32767), which covers the scene they belong to.
inline constexpr int PopupSortingOrder = 30000;
inline constexpr int IslandSortingOrder = 30100;

}  // namespace Common::PopupArt
