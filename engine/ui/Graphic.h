#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;

/// Where and how one graphic is drawn this frame.
struct GraphicDrawContext {
    RectMatrix matrix;              ///< local space → window pixels
    Color tint = Color::White();    ///< transition tint × group opacity, applied over vertex colours
    std::optional<PixelRect> clip;  ///< from masks above, window pixels
};

/// Base of everything the interface draws. A graphic builds its mesh in local space
/// (OnPopulateMesh, default: one quad over its rectangle in `color`); the mesh is kept
/// until SetVerticesDirty or a change of the rectangle asks for a new one. Selectable
/// transitions tint it through CrossFadeColor without touching `color`.
///
/// Needs a RectTransform on its object.
class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color color);
    /// Whether the pointer can hit this graphic.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform& rectTransform() const;
    /// The nearest enabled canvas on this object or above; nullptr outside a canvas.
    Canvas* canvas() const;

    /// The picture the mesh is textured with; none draws plain colour.
    virtual std::shared_ptr<const PictureData> mainTexture() const { return nullptr; }

    void SetVerticesDirty() { m_meshDirty = true; }
    /// Layout is recomputed every frame; kept for code that announces size changes.
    void SetLayoutDirty() {}
    void SetAllDirty() { SetVerticesDirty(); }

    /// Tints the graphic towards `target` over `duration` seconds (real time when
    /// ignoreTimeScale); with useAlpha false the tint's opacity stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// The tint at this moment.
    Color tintColor() const;

    /// Whether the screen point (window pixels) hits this graphic: inside its rectangle and
    /// accepted by every enabled hit filter on its object.
    virtual bool Raycast(Vector2 screenPoint);

    /// The local mesh, rebuilt first when it is dirty.
    const VertexHelper& mesh();

    /// What the graphic covers in local space, so that one wholly outside a mask can be
    /// left out: its rectangle by default; none when it may draw anywhere (never left out).
    virtual std::optional<Rect> LocalDrawBounds() const;

    /// Adds what this graphic draws to the list (default: its mesh with mainTexture).
    virtual void AppendDrawCommands(DrawList& list, const GraphicDrawContext& context);

protected:
    /// Fills the mesh in local space; the default is a quad over the rectangle in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh);

    void OnEnable() override { SetAllDirty(); }

    /// The rectangle adjusted for drawing (pixel snapping is not done; this is rect()).
    Rect GetPixelAdjustedRect() const;

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    bool m_meshDirty = true;
    VertexHelper m_mesh;
    Rect m_meshRect;

    struct Fade {
        Color from = Color::White(), to = Color::White();
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };
    Fade m_fade;
};

/// Appends the mesh to the list as one textured draw command, in window pixels.
void AppendMesh(DrawList& list, const VertexHelper& mesh, const GraphicDrawContext& context,
                std::shared_ptr<const PictureData> picture);

}  // namespace engine
