#pragma once

// SDL-private: included only by engine/render .cpp files.

#include "engine/core/Resources.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Decodes a PNG or SVG picture (SDL_image) into a surface; raises EngineError
/// naming the format when it does not decode.
SurfacePtr DecodePictureSurface(const PictureData& picture);

/// Loads the decoders once, on the calling thread, so that later decodes may run on any thread.
void StartPictureDecoders();

}  // namespace engine::sdl
