#pragma once

// SDL-private: included only by engine/render .cpp files.

#include "engine/core/Resources.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Decodes a PNG or SVG picture (SDL_image) into a surface; raises EngineError
/// naming the format when it does not decode.
SurfacePtr DecodePictureSurface(const PictureData& picture);

}  // namespace engine::sdl
