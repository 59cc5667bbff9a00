#pragma once

#include "tools/synth/Sound.h"

/// The recipes of the app's sounds, one function per sound.
namespace synth::sounds {

/// A soft, short pop for buttons (under 0.1 s).
Sound Click();
/// Two gentle chime notes for a popup opening.
Sound Popup();
/// A short two-note blip for notices.
Sound Notice();
/// A rising and falling whoosh for camera moves.
Sound CameraMove();
/// A bright, friendly 1.5 s jingle for the logo screen.
Sound LogoJingle();
/// A short bubbly pop with a sparkle for a food tapped in the rhythm game (0.22 s).
Sound Xiao();

}  // namespace synth::sounds
