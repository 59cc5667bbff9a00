/*
 * Turns a sprite into one textured quad of two triangles in window pixels. Emit takes the world
 * extent from size(), lays the corners out around the pivot, sends them through the object's
 * transform and then the camera, and adds the command to the list only when the quad's bounds
 * touch the window.
 */
#include "engine/render/SpriteRenderer.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
    // The negated comparison refuses NaN as well; size() divides by this value.
    if (!(pixelsPerUnit > 0)) {
        throw EngineError("A sprite's pixels per unit must be positive, not " +
                          std::to_string(pixelsPerUnit));
    }
    m_pixelsPerUnit = pixelsPerUnit;
}

Vector2 SpriteRenderer::size() const {
    if (!m_sprite) return {};
    return {m_sprite->width / m_pixelsPerUnit, m_sprite->height / m_pixelsPerUnit};
}

void SpriteRenderer::Emit(const Camera& camera, DrawList& list) const {
    const Vector2 extent = size();
    if (!m_sprite || extent.x <= 0 || extent.y <= 0) return;
    // A 200 × 100 picture at 100 pixels per unit with the pivot at (0.5, 0.5) spans (-1, -0.5) to
    // (1, 0.5).
    const float left = -m_pivot.x * extent.x, bottom = -m_pivot.y * extent.y;
    const float right = left + extent.x, top = bottom + extent.y;
    // Corners counter-clockwise from the top-left, with picture coordinates (y down).
    const Vector2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    DrawCommand command;
    command.picture = m_sprite;
    Vector2 window[4];
    for (int i = 0; i < 4; ++i) {
        window[i] = camera.WorldToWindowPoint(transform().TransformPoint(Vector3(corners[i])));
        Vector2 uv = uvs[i];
        // Flipping changes the texture coordinates, not the corners, so the quad stays put.
        if (m_flipX) uv.x = 1 - uv.x;
        if (m_flipY) uv.y = 1 - uv.y;
        command.vertices.push_back({window[i], m_color, uv});
    }
    if (!MayBeVisible(window, 4, static_cast<float>(camera.pixelWidth()),
                      static_cast<float>(camera.pixelHeight()))) {
        return;
    }
    command.indices = {0, 1, 2, 0, 2, 3};
    list.Add(std::move(command));
}

}  // namespace engine
