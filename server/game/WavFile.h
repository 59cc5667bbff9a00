#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace server {

/// A RIFF WAVE file of 16-bit mono PCM samples.
std::vector<std::uint8_t> MakeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace server
