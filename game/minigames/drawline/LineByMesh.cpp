/*
 * Collects the drawn points and turns them into a banded mesh and a matching collider. AddPoint
 * and InitLine only change the points and mark the mesh dirty; OnPopulateMesh does the building,
 * for both mesh and collider. StartGame forces that build before it lets the body fall, so the
 * line collides in its final shape. InitLine undoes the fall and empties the line for another
 * drawing.
 */
#include "game/minigames/drawline/LineByMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/VertexHelper.h"

namespace ScenesScripts::MiniGame::DrawLine {

namespace {

// A vector shorter than 1e-5 gives zero instead of a division by almost nothing, so two equal
// points make a segment of no width.
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector2{};
}

// Vertex colours are 8-bit: each channel clamped, scaled and rounded half to even.
engine::Color Quantised(engine::Color color) {
    // For example 0.37 × 255 = 94.35, which rounds to 94 and comes back as about 0.3686.
    const auto channel = [](float value) {
        const float clamped = std::fmin(std::fmax(value, 0.0f), 1.0f);
        return std::nearbyint(clamped * 255) / 255;
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace

void LineByMesh::Awake() {
    pCollider = engine::Ref(GetComponent<engine::PolygonCollider2D>());
    rig = engine::Ref(GetComponent<engine::Rigidbody2D>());
}

// Leaves the simulation before moving, then clears the offset and turn left by a fall; points are
// in local space, so a leftover offset would shift the next line. The collider's paths go at the
// next mesh build, when the point count is 0.
void LineByMesh::InitLine() {
    points.clear();
    if (engine::Rigidbody2D* body = rig.TryGet()) {
        body->SetSimulated(false);
        body->SetVelocity({});
    }
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(0);
    SetVerticesDirty();
}

void LineByMesh::AddPoint(engine::Vector3 point) {
    points.push_back(point.xy());
    SetVerticesDirty();
}

void LineByMesh::StartGame() {
    mesh();  // the collider is made with the mesh: bring both up to date with the last points
    engine::Rigidbody2D* body = rig.TryGet();
    if (!body) return;
    // Continuous detection keeps a fast fall from passing through thin colliders between two
    // steps.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body->SetSimulated(true);
}

// With axis (0, 0, 1) and 90 degrees, (1, 0) becomes (0, 1), a quarter turn to the left. An axis
// of no length returns the vector unchanged.
engine::Vector2 LineByMesh::RotateVector(engine::Vector2 vector, engine::Vector3 axis, float angle) {
    // Rodrigues' rotation of (x, y, 0) about the normalised axis.
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (length <= 0) return vector;
    const engine::Vector3 k = axis / length;
    const engine::Vector3 v{vector.x, vector.y, 0};
    const float radians = angle * engine::Mathf::Deg2Rad, c = std::cos(radians), s = std::sin(radians);
    const engine::Vector3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    const float dot = k.x * v.x + k.y * v.y + k.z * v.z;
    return {v.x * c + cross.x * s + k.x * dot * (1 - c), v.y * c + cross.y * s + k.y * dot * (1 - c)};
}

// Each segment gets four corners and two collider triangles, stored at i and i + count. Five
// points reserve 10 paths; the loop runs for i = 0 to 2, writes paths 0-2 and 5-7 and adds 12
// vertices. Fewer than three points draw nothing.
void LineByMesh::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    engine::PolygonCollider2D* collider = pCollider.TryGet();
    // Signed on purpose of the loop bound below: count - 2 must go negative for an empty line,
    // where an unsigned size would wrap round.
    const int count = static_cast<int>(points.size());
    if (collider) collider->SetPathCount(2 * count);
    const engine::Color color = Quantised(lineColor);
    const engine::Vector3 view{0, 0, 1};
    // The last segment is left out, as the line has always been drawn.
    for (int i = 0; i < count - 2; ++i) {
        const engine::Vector2 a = points[static_cast<std::size_t>(i)];
        const engine::Vector2 b = points[static_cast<std::size_t>(i) + 1];
        const engine::Vector2 d = b - a;
        const engine::Vector2 nL = Normalised(RotateVector(d, view, 90));
        const engine::Vector2 nR = Normalised(RotateVector(d, view, -90));
        const float t = lineThickness;
        const engine::Vector2 aL = a + nL * t, aR = a + nR * t, bL = b + nL * t, bR = b + nR * t;
        for (engine::Vector2 corner : {aL, aR, bL, bR}) vh.AddVert(engine::Vector3(corner), color, {0, 0});
        if (collider) {
            collider->SetPath(i, {aL, aR, bL});
            collider->SetPath(i + count, {aR, bL, bR});
        }
    }
    // Reads the vertices as one strip, so triangles also bridge the end of one segment and the
    // start of the next and fill the bends: 12 vertices give 10 triangles, 6 in the segments and 4
    // in the two joins.
    for (int k = 0; k < vh.currentVertCount() - 2; ++k) vh.AddTriangle(k, k + 1, k + 2);
}

}  // namespace ScenesScripts::MiniGame::DrawLine
