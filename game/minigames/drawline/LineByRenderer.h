#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/drawline/LineBase.h"

namespace engine {
class LineRenderer;
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace ScenesScripts::MiniGame::DrawLine {

/// The line as a world line renderer `lineThickness` wide, with the stroke's outline as its
/// collider once the drag ends. Points are world points taken while the line's object sits at
/// the origin unturned, and kept as its local points, so the stroke falls with its body.
class LineByRenderer : public engine::Component, public LineBase {
public:
    engine::Color lineColor{0.37f, 0.29f, 0.43f, 1};
    float lineThickness = 1;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::Rigidbody2D> rig;
    std::vector<engine::Vector3> points;
    engine::Ref<engine::PolygonCollider2D> pCollider;
    std::vector<engine::Vector2> pColliderPath;

    void InitLine() override;
    void AddPoint(engine::Vector3 point) override;
    void ClearPoint() override { points.clear(); }
    void StartGame() override;

    void CreateColliderLine();
    /// The closed outline of the stroke: one side walked backwards, then the other forwards,
    /// each point moved half the renderer's start width along its segment's normal.
    std::vector<engine::Vector2> GetColliderPath(const std::vector<engine::Vector3>& pointList3);

protected:
    void Awake() override;
};

}  // namespace ScenesScripts::MiniGame::DrawLine
