#pragma once

#include "engine/core/Resources.h"
#include "engine/render/PixelImage.h"

namespace engine {

/// A readable, uncompressed copy of a picture made the way a GPU copy is made: the picture is
/// drawn into a temporary render target of its own width and height (RGBA, no colour-space
/// conversion, a transparent start), the target's pixels are read back, and the target is
/// released. Uses a software renderer of its own, so it needs no window and works on any thread.
/// Raises EngineError naming the step that failed (a picture that does not decode, no target).
PixelImage CopyThroughRenderTarget(const PictureData& picture);

}  // namespace engine
