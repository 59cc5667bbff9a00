#pragma once

#include <string>

namespace artgen {

/// The lobby's room, wider than the screen: her corner with the sofa on the left, where she
/// stands in the middle, the pet corner on the right. The floor begins at kRoomFloor.
inline constexpr int kRoomWidth = 2560;
inline constexpr int kRoomHeight = 1080;
inline constexpr double kRoomFloor = 770;
/// Where her feet are (the game stands her figure here: world (-1.6, -3.9) at 100 px a unit).
inline constexpr double kHerX = 1120;
inline constexpr double kHerFeet = 930;

std::string DrawLobbyRoom();

}  // namespace artgen
