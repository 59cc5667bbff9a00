#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <optional>

#include "engine/render/WindowEvent.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// From window units (SDL's event coordinates) to drawing pixels, which differ on
/// high-density displays.
struct PixelScale {
    float x = 1, y = 1;
    int outputWidth = 0, outputHeight = 0;
};

/// Our event for SDL's, or nothing for events we do not report. Resized carries the
/// window's size in window units; the renderer replaces it with the drawing size.
std::optional<WindowEvent> Translate(const SDL_Event& event, const PixelScale& scale);

Key KeyFromKeycode(SDL_Keycode keycode);
/// SDLK_UNKNOWN for Key::Unknown.
SDL_Keycode KeycodeFromKey(Key key);

}  // namespace engine::sdl
