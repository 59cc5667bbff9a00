#pragma once

#include "tools/synth/Sound.h"

/// The draw-line puzzle's sounds.
namespace synth::sounds {

/// A short wobbling buzz as a bee leaves the hive (about 0.4 s).
Sound BeeBuzz();
/// A sharp little sting and a whimper when a bee reaches the dog (about 0.6 s).
Sound Sting();
/// A happy rising three-note chime when the dog is kept safe (about 0.9 s).
Sound Saved();

}  // namespace synth::sounds
