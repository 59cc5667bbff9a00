#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/VertexHelper.h"

namespace OBJScripts {

enum class RenderType { Simple = 0, Filled = 1 };
enum class FilledType { Radial360 = 0 };
/// Where a radial fill starts.
enum class Origin360 { Right = 0, Top = 1, Left = 2, Bottom = 3 };

/// A picture drawn as a regular polygon disc inscribed in a circle of radius max(width, height) / 2
/// around the rectangle's centre: whole (Simple) or as a pie of `m_FillAmount` of the disc
/// (Filled, Radial360). The pointer hits it only inside the polygon through the rim vertices of
/// the last mesh built, and only within the rectangle (the interface checks that first).
class SupperImage : public engine::Graphic, public engine::ICanvasRaycastFilter {
public:
    static constexpr int kMaxSideCount = 65000;
    static constexpr int kMinSideCount = 3;

    const std::shared_ptr<const engine::PictureData>& Sprite() const { return m_Sprite; }
    /// Does not ask for a rebuild by itself.
    void SetSprite(std::shared_ptr<const engine::PictureData> sprite) { m_Sprite = std::move(sprite); }

    RenderType renderType() const { return m_RenderType; }
    void SetRenderType(RenderType type);
    FilledType filledType() const { return m_FilledType; }
    void SetFilledType(FilledType type);
    Origin360 origin360() const { return m_Origin360; }
    void SetOrigin360(Origin360 origin);
    /// False: the fill runs counterclockwise.
    bool clockwise() const { return m_Clockwise; }
    void SetClockwise(bool clockwise);
    float fillAmount() const { return m_FillAmount; }
    /// Clamped to 0 … 1; raises engine::EngineError for NaN.
    void SetFillAmount(float amount);
    /// The number as set, before SideCount() clamps it.
    int sideCountSetting() const { return m_SideCount; }
    void SetSideCount(int sides);

    /// The side count clamped to 3 … 65000 (anything below 4 becomes 3), stored back.
    int SideCount();

    /// The rim vertices of the last mesh built, in drawing order (the centre is not among them).
    const std::vector<engine::Vector3>& VertexList() const { return m_VertexList; }

    /// The picture; without one the mesh is drawn in plain colour (the white texture).
    std::shared_ptr<const engine::PictureData> mainTexture() const override { return m_Sprite; }

    /// Accepts the point when it lies inside the rim polygon (odd crossing count). The mesh is
    /// brought up to date first, so the test never runs against a stale shape.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) override;

    /// How many rim-polygon edges a ray from `localPos` towards +x crosses (edges touching the
    /// ray's height at an end count, so a point level with a vertex may count both its edges).
    int GetCrossPointCount(engine::Vector2 localPos) const;
    /// The x at which the line through p1 and p2 reaches the height of p (p1.x ≠ p2.x, p1.y ≠ p2.y).
    static float GetCrossPointX(engine::Vector3 p1, engine::Vector3 p2, engine::Vector2 p);

    /// The square around the disc: wider than the rectangle along its shorter side.
    std::optional<engine::Rect> LocalDrawBounds() const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    struct DiscGeometry;
    DiscGeometry Geometry();
    void AddRimVertex(engine::VertexHelper& vh, const DiscGeometry& disc, double angle);
    void GenerateSimpleSprite(engine::VertexHelper& vh);
    void GenerateFilledSprite(engine::VertexHelper& vh);

    std::shared_ptr<const engine::PictureData> m_Sprite;
    RenderType m_RenderType = RenderType::Simple;
    FilledType m_FilledType = FilledType::Radial360;
    Origin360 m_Origin360 = Origin360::Right;
    bool m_Clockwise = false;
    float m_FillAmount = 1;
    int m_SideCount = 100;
    std::vector<engine::Vector3> m_VertexList;
};

}  // namespace OBJScripts
