/*
 * Draws a stored picture region as a single quad in the graphic's colour; changing the picture or
 * the region marks the vertices dirty.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<const PictureData> texture) {
    m_texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(UvRect uv) {
    m_uvRect = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color c = color();
    const UvRect& uv = m_uvRect;
    // Corners go round from the lower left, each paired with the matching corner of the region; a
    // different order in one list would twist the picture.
    vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMin(), 0}, c, {uv.uMin, uv.vMin}},
                        UIVertex{{r.xMin(), r.yMax(), 0}, c, {uv.uMin, uv.vMax}},
                        UIVertex{{r.xMax(), r.yMax(), 0}, c, {uv.uMax, uv.vMax}},
                        UIVertex{{r.xMax(), r.yMin(), 0}, c, {uv.uMax, uv.vMin}}});
}

}  // namespace engine
