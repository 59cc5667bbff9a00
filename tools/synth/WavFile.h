#pragma once

#include <filesystem>
#include <string>

#include "tools/synth/Sound.h"

namespace synth {

/// A 16-bit PCM WAV file of a mono sound. Raises SynthError when a sample lies past ±1
/// (it would clip) or is not a number.
std::string EncodeWav(const Sound& sound);
/// The same for two channels of equal rate and length.
std::string EncodeWav(const Sound& left, const Sound& right);

/// Writes the bytes through a temporary file and a rename, so an interrupted build never
/// leaves half a file behind; creates missing folders. Raises SynthError on failure.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes);

}  // namespace synth
