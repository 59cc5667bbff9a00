#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RectangleMeshes.h"

namespace engine {

/// SDL's software rasteriser (2.26) multiplies a texel coordinate by twice a triangle's
/// area in half-pixel units in 32-bit arithmetic: a large textured triangle overflows and
/// reads far outside its picture. These helpers keep what we hand it within bounds.

/// The part of a picture rectangle that shows within `visible` as whole texels of the
/// picture and the whole pixels they cover. The texels reach out to the nearest whole
/// texel, so their pixels may pass `visible` by less than a texel (the clip rectangle cuts
/// them), but never the `target` window's edges, where SDL would scale through a
/// scratch surface as large as the whole copy.
struct PictureCopy {
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;  ///< texels
    int targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;  ///< pixels

    bool operator==(const PictureCopy&) const = default;
};
/// Nothing when no pixel shows (or the sizes are not positive). uvs outside 0 … 1 are cut
/// off: only the picture itself is drawn.
std::optional<PictureCopy> VisiblePictureCopy(const PictureRectangle& rectangle, int textureWidth,
                                              int textureHeight, const PixelBounds& visible,
                                              const PixelBounds& window);

/// The side of the squares that a mesh textured with a picture of `textureSize` texels
/// (its larger side) is cut into so that no triangle overflows the rasteriser.
int SafeTileSize(int textureSize);

/// Whether the mesh can go to SDL as it is: every vertex within `visible`, uvs within
/// 0 … 1 and, for a picture of `textureSize` texels (0: none), no triangle too large.
bool FitsAsItIs(const DrawCommand& command, const PixelBounds& visible, int textureSize);

/// The mesh's triangles cut to `visible` and, when textured (`textureSize` > 0), to the
/// picture itself (uvs 0 … 1) and into squares of SafeTileSize, so that no piece is too
/// large. Appends three vertices per triangle to `out`; positions and uvs on a cut are
/// computed the same way for both triangles beside it, so no gap opens between them.
void ClipTriangles(const DrawCommand& command, const PixelBounds& visible, int textureSize,
                   std::vector<Vertex>& out);

/// SDL's software rasteriser takes each corner's texel as a whole number and moves the
/// corners on a triangle's last texel column (row) back by one, so that it never reads past
/// the picture; a triangle cut from inside the picture then shows its part a texel off
/// from its neighbours'. This moves those corners forward first (not past the picture),
/// so the pieces join without a seam. For a list of triangles, three vertices each.
void CompensateTexelRounding(std::vector<Vertex>& triangles, int textureWidth, int textureHeight);

/// Why the mesh cannot be drawn at all (a position or uv that is NaN or infinite, an index
/// past the vertices, indices not in threes), or nothing when it can.
std::optional<std::string> MeshFault(const DrawCommand& command);

}  // namespace engine
