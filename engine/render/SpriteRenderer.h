#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/WorldGraphic.h"

namespace engine {

/// A picture in the world: `pixelsPerUnit` picture pixels make one world unit, the
/// pivot (0…1 across the picture, from its bottom-left) sits at the object's position,
/// and the object's world transform (position, rotation, scale, through its parents)
/// places it. Tinted by `color`; flipX/flipY mirror it in place.
class SpriteRenderer : public WorldGraphic {
public:
    const std::shared_ptr<const PictureData>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const PictureData> sprite) { m_sprite = std::move(sprite); }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Raises EngineError unless positive.
    void SetPixelsPerUnit(float pixelsPerUnit);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }

    /// The sprite's size in world units before the transform's scale (zero without a sprite).
    Vector2 size() const;

    void Emit(const Camera& camera, DrawList& list) const override;

private:
    std::shared_ptr<const PictureData> m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    float m_pixelsPerUnit = 100;
    Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace engine
