#pragma once

namespace Common::PopupPaths {

// The popup templates; their pictures are in PopupArt.h.

inline constexpr const char* Message = "GameObject/Popup/Popup_Message";
inline constexpr const char* Dialog = "GameObject/Popup/Popup_Dialog";
inline constexpr const char* DynamicIsland = "GameObject/Popup/Popup_DynamicIsland";
inline constexpr const char* WaitLoading = "GameObject/Popup/WaitLoading";

}  // namespace Common::PopupPaths
