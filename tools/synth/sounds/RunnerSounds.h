#pragma once

#include "tools/synth/Sound.h"

/// The jump runner's sounds.
namespace synth::sounds {

/// A quick rising "boing" as she leaves the ground (about 0.25 s).
Sound RunnerJump();
/// A soft thump with a short rattle when she runs into an obstacle (about 0.4 s).
Sound RunnerHit();

}  // namespace synth::sounds
