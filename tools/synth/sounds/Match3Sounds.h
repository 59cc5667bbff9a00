#pragma once

#include "tools/synth/Sound.h"

/// The match-3 game's sounds.
namespace synth::sounds {

/// A quick wooden "tock-tick" for picking up and swapping a fruit (under 0.15 s).
Sound FruitExchange();
/// The pop of a removed fruit, step 1 … 6 of a rising scale: removals in a row climb it.
Sound FruitXiao(int step);

}  // namespace synth::sounds
