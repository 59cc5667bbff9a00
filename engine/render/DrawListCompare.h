#pragma once

#include "engine/render/DrawList.h"

namespace engine {

/// True when both lists draw exactly the same picture: the same commands in the same
/// order, pictures compared by identity (a PictureData never changes once loaded).
bool SameDrawing(const DrawList& a, const DrawList& b);

/// True when both commands draw exactly the same.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);

}  // namespace engine
