#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/drawline/LineBase.h"

namespace engine {
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace ScenesScripts::MiniGame::DrawLine {

/// The line as an interface mesh: a band `lineThickness` either side of the points, in the
/// line's local space (that of the drawing surface), with a collider of two triangles per
/// segment. Its mesh and its collider are rebuilt together when the interface asks for the mesh.
class LineByMesh : public engine::Graphic, public LineBase {
public:
    engine::Color lineColor{0.37f, 0.29f, 0.43f, 1};
    float lineThickness = 5;
    engine::Ref<engine::Rigidbody2D> rig;
    std::vector<engine::Vector2> points;
    engine::Ref<engine::PolygonCollider2D> pCollider;
    std::vector<engine::Vector2> cPahtPoint;

    void InitLine() override;
    void AddPoint(engine::Vector3 point) override;
    void ClearPoint() override { points.clear(); }
    void StartGame() override;

    /// (vector.x, vector.y, 0) turned by `angle` degrees about `axis`; its x and y.
    static engine::Vector2 RotateVector(engine::Vector2 vector, engine::Vector3 axis, float angle);

protected:
    void Awake() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace ScenesScripts::MiniGame::DrawLine
