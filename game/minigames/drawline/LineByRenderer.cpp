/*
 * Collects the drawn points, shows them through a LineRenderer and, once the line is done, gives
 * them a solid outline. AddPoint updates only the picture; the collider is made once, in
 * StartGame, just before the body joins the simulation. InitLine, also run from Awake, empties the
 * line, stops the body and returns it to the origin, where local points and world points are the
 * same.
 */
#include "game/minigames/drawline/LineByRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace ScenesScripts::MiniGame::DrawLine {

void LineByRenderer::Awake() {
    pCollider = engine::Ref(GetComponent<engine::PolygonCollider2D>());
    rig = engine::Ref(GetComponent<engine::Rigidbody2D>());
    line = engine::Ref(GetComponent<engine::LineRenderer>());
    InitLine();
}

void LineByRenderer::InitLine() {
    points.clear();
    if (engine::LineRenderer* renderer = line.TryGet()) {
        renderer->SetPositionCount(0);
        renderer->SetStartColor(lineColor);
        renderer->SetEndColor(lineColor);
        renderer->SetStartWidth(lineThickness);
        renderer->SetEndWidth(lineThickness);
    }
    if (engine::Rigidbody2D* body = rig.TryGet()) {
        body->SetSimulated(false);
        body->SetVelocity({});
    }
    transform().SetPosition({0, 0, 0});
    transform().SetLocalRotation(0);
}

void LineByRenderer::AddPoint(engine::Vector3 point) {
    points.push_back(point);
    if (engine::LineRenderer* renderer = line.TryGet()) renderer->SetPositions(points);
}

// The outline must be in place before the body is simulated, or the line would start to fall with
// an old shape or none.
void LineByRenderer::StartGame() {
    CreateColliderLine();
    engine::Rigidbody2D* body = rig.TryGet();
    if (!body) return;
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body->SetSimulated(true);
}

void LineByRenderer::CreateColliderLine() {
    if (engine::PolygonCollider2D* collider = pCollider.TryGet())
        collider->SetPath(0, GetColliderPath(points));
}

// Walks the points and grows the outline at both ends: one side goes to the front, the other to
// the back, so the result runs down one side and returns along the other as a single loop. Points
// (0, 0) and (1, 0) with width 0.17 give (1, -0.085), (0, -0.085), (0, 0.085), (1, 0.085). Fewer
// than two points give an empty outline.
std::vector<engine::Vector2> LineByRenderer::GetColliderPath(const std::vector<engine::Vector3>& pointList3) {
    const engine::LineRenderer* renderer = line.TryGet();
    const float width = renderer ? renderer->startWidth() : lineThickness;
    pColliderPath.clear();
    for (const engine::Vector3& point : pointList3) pColliderPath.push_back(point.xy());
    std::vector<engine::Vector2> outline;
    const std::size_t count = pColliderPath.size();
    for (std::size_t i = 1; i < count; ++i) {
        const engine::Vector2 d = pColliderPath[i - 1] - pColliderPath[i];
        const float length = d.Magnitude();
        const engine::Vector2 normal =
            length > 1e-5f ? engine::Vector2{d.y, -d.x} / length : engine::Vector2{};
        const engine::Vector2 o = normal * width * 0.5f;
        outline.insert(outline.begin(), pColliderPath[i - 1] - o);
        outline.push_back(pColliderPath[i - 1] + o);
        // Each pass adds only its segment's first point, so the last pass must also add the line's
        // end point, using the same normal.
        if (i == count - 1) {
            outline.insert(outline.begin(), pColliderPath[i] - o);
            outline.push_back(pColliderPath[i] + o);
        }
    }
    return outline;
}

}  // namespace ScenesScripts::MiniGame::DrawLine
