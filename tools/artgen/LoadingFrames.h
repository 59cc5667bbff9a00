#pragma once

#include <string>

namespace artgen {

inline constexpr int kLoadingFrameCount = 60;
inline constexpr int kLoadingFrameSize = 200;

/// Frame `number` (1 … kLoadingFrameCount) of the loading animation: Velkie's head
/// bouncing once inside a turning ring of five stars, on a transparent square. The last
/// frame leads smoothly back into the first. Raises std::out_of_range for other numbers.
std::string LoadingFrame(int number);

}  // namespace artgen
