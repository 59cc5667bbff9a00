/*
 * Turns a line's positions into a flat band of triangles. WorldPositions brings the points into
 * world space, Band widens them into left and right pairs, and Emit projects those pairs to window
 * pixels and adds one mesh command. BandVertices returns the same pairs unprojected, so both
 * always agree on the shape. Nothing is cached: the band is rebuilt on every call.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Vectors too short to have a direction become zero, which Band tests for.
Vector2 Normalised(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-6f ? v / length : Vector2{};
}

struct BandPoint {
    Vector3 left, right;
    float along;  // 0 at the first point … 1 at the last
};

// Positions closer than this to the previous one add no direction and are skipped.
constexpr float kSamePoint = 1e-6f;

std::vector<BandPoint> Band(const std::vector<Vector3>& world, float startWidth, float endWidth) {
    std::vector<Vector3> points;
    for (const Vector3& p : world) {
        // Compares with the last point kept, not the last one read, so many tiny steps still add
        // up to a new point.
        if (points.empty() || (p - points.back()).Magnitude() > kSamePoint) points.push_back(p);
    }
    std::vector<BandPoint> band;
    if (points.size() < 2) return band;

    // Running length, so width and colour follow distance rather than index. Points at x = 0, 1
    // and 4 get `along` 0, 0.25 and 1; widths 2 to 4 then give 2.5 at the middle one.
    std::vector<float> distance(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        distance[i] = distance[i - 1] + (points[i] - points[i - 1]).Magnitude();
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 in = i > 0 ? Normalised(points[i].xy() - points[i - 1].xy()) : Vector2{};
        const Vector2 out =
            i + 1 < points.size() ? Normalised(points[i + 1].xy() - points[i].xy()) : Vector2{};
        // Unit directions weigh both segments equally, whatever their lengths. Turning from (1, 0)
        // to (0, 1) gives about (0.71, 0.71). An end point has just one segment to follow.
        Vector2 tangent = Normalised(in + out);
        if (tangent == Vector2{}) tangent = out == Vector2{} ? in : out;  // a turn back on itself
        const float along = distance.back() > 0 ? distance[i] / distance.back() : 0;
        const float half = Mathf::Lerp(startWidth, endWidth, along) * 0.5f;
        const Vector3 normal{-tangent.y * half, tangent.x * half, 0};
        band.push_back({points[i] + normal, points[i] - normal, along});
    }
    return band;
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

// With no positions, every index throws.
void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= positionCount()) {
        throw EngineError("Line position " + std::to_string(index) + " is outside 0 … " +
                          std::to_string(positionCount() - 1) + " on '" + gameObject().name() + "'");
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return m_positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index);
    m_positions[static_cast<std::size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> world = m_positions;
    if (!m_useWorldSpace) {
        // Transformed on each call, so a local-space line follows its object without its stored
        // positions changing.
        for (Vector3& p : world) p = transform().TransformPoint(p);
    }
    return world;
}

std::vector<Vector3> LineRenderer::BandVertices() const {
    std::vector<Vector3> vertices;
    for (const BandPoint& point : Band(WorldPositions(), m_startWidth, m_endWidth)) {
        vertices.push_back(point.left);
        vertices.push_back(point.right);
    }
    return vertices;
}

void LineRenderer::Emit(const Camera& camera, DrawList& list) const {
    const std::vector<BandPoint> band = Band(WorldPositions(), m_startWidth, m_endWidth);
    // Fewer than two distinct points leave nothing to draw.
    if (band.empty()) return;

    DrawCommand command;
    std::vector<Vector2> window;
    for (const BandPoint& point : band) {
        const Color color = Lerp(m_startColor, m_endColor, point.along);
        window.push_back(camera.WorldToWindowPoint(point.left));
        // The uv runs along the line in x and across it in y, from 0 on the left to 1 on the
        // right.
        command.vertices.push_back({window.back(), color, {point.along, 0}});
        window.push_back(camera.WorldToWindowPoint(point.right));
        command.vertices.push_back({window.back(), color, {point.along, 1}});
    }
    if (!MayBeVisible(window.data(), window.size(), static_cast<float>(camera.pixelWidth()),
                      static_cast<float>(camera.pixelHeight()))) {
        return;
    }
    // Vertices alternate left and right, so each step of two joins one pair to the next with two
    // triangles sharing the edge k + 1 to k + 2. Three points give six vertices, k = 0 and 2, and
    // twelve indices.
    for (std::uint32_t k = 0; k + 2 < command.vertices.size(); k += 2) {
        command.indices.insert(command.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
    list.Add(std::move(command));
}

}  // namespace engine
