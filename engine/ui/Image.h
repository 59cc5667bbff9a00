#pragma once

#include <memory>
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

struct AlphaMask;

/// Texture coordinates of a picture region: (0, 0) at the picture's lower-left, v up.
struct UvRect {
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    bool operator==(const UvRect&) const = default;
};

/// A picture (or a plain colour without one) over the element's rectangle, whole
/// (Simple) or partly filled (Filled: horizontal, vertical or radial). The sprite is a
/// packaged picture, optionally a region of it in picture pixels (y down).
class Image : public Graphic, public ICanvasRaycastFilter, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<const PictureData>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const PictureData> sprite);
    /// The region of the picture shown, picture pixels with y down; none: the whole picture.
    const std::optional<PixelRect>& spriteRect() const { return m_spriteRect; }
    void SetSpriteRect(std::optional<PixelRect> region);
    /// The region's texture coordinates (all 0 without a sprite).
    UvRect spriteUv() const;
    /// The region's size in pixels (0 × 0 without a sprite).
    Vector2 spriteSize() const;

    Type type() const { return m_type; }
    void SetType(Type type);
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    /// Where the fill starts: an OriginHorizontal, OriginVertical or Origin360 value as int.
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    /// Pointer hits count only where the picture's opacity is at least this (0: everywhere
    /// in the rectangle; above 1: nowhere).
    float alphaHitTestMinimumThreshold() const { return m_alphaThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_alphaThreshold = threshold; }

    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<const PictureData> mainTexture() const override { return m_sprite; }
    bool IsRaycastLocationValid(Vector2 screenPoint) override;

    float preferredWidth() const override { return spriteSize().x; }
    float preferredHeight() const override { return spriteSize().y; }
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    /// The rectangle the picture covers (narrowed when preserving the aspect ratio).
    Rect DrawingRect() const;

    std::shared_ptr<const PictureData> m_sprite;
    std::optional<PixelRect> m_spriteRect;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    float m_alphaThreshold = 0;

    std::shared_ptr<const AlphaMask> m_alphaMask;
    const PictureData* m_alphaMaskOf = nullptr;
    bool m_alphaFailed = false;
};

}  // namespace engine
