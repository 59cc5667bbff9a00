/*
 * Checks the geometry of the two line components apart from the puzzle scene. The component tests
 * build an object with a collider and a line, feed it a few points along the x axis and compare
 * the result with coordinates worked out by hand. LineByMesh is read back through its mesh and the
 * collider paths it sets while points are added, LineByRenderer through the outline it returns for
 * a given list of points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "game/frame/InterfaceCanvas.h"
#include "tests/game/minigames/drawline/DrawLineTestScene.h"

namespace drawlinetest {
namespace {

// A size mismatch ends this helper before the loop can index past the shorter path, but the
// calling test carries on.
void ExpectPath(const std::vector<Vector2>& path, const std::vector<Vector2>& expected) {
    ASSERT_EQ(path.size(), expected.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-4) << i;
    }
}

class LineShapeTest : public ::testing::Test {
protected:
    LineShapeTest() {
        engine::ResetProcessState();
        harness.engine().display() = {1920, 1080};
    }
    ~LineShapeTest() override { engine::ResetProcessState(); }

    engine::testing::Harness harness{{}, 0.02};
};

TEST_F(LineShapeTest, AMeshLineOfThreePointsDrawsOneQuadAndSetsCollidersPathsZeroAndThree) {
    engine::GameObject& canvas =
        GameManager::CreateReferenceCanvas(harness.engine().scenes().GetActiveScene(), "MainCanvas");
    engine::GameObject& object = engine::CreateUiObject(canvas, "Line");
    auto& collider = object.AddComponent<engine::PolygonCollider2D>();
    auto& line = object.AddComponent<LineByMesh>();
    for (Vector2 point : {Vector2{0, 0}, Vector2{100, 0}, Vector2{200, 0}})
        line.AddPoint(engine::Vector3(point));
    const engine::VertexHelper& mesh = line.mesh();
    EXPECT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.currentIndexCount(), 6);
    ASSERT_EQ(collider.pathCount(), 6);
    const float t = line.lineThickness;
    // The thickness is applied to each side of the centre line, so the quad is 2t high. Paths 0
    // and 3 are its two triangles, which share the diagonal from (0, -t) to (100, t).
    ExpectPath(collider.GetPath(0), {{0, t}, {0, -t}, {100, t}});
    ExpectPath(collider.GetPath(3), {{0, -t}, {100, t}, {100, -t}});
    for (int path : {1, 2, 4, 5}) EXPECT_TRUE(collider.GetPath(path).empty()) << path;

    // Two points draw nothing: the last segment is never drawn.
    line.InitLine();
    line.AddPoint({0, 0, 0});
    line.AddPoint({100, 0, 0});
    EXPECT_EQ(line.mesh().currentVertCount(), 0);
}

TEST_F(LineShapeTest, RotateVectorTurnsAboutTheViewAxisEitherWay) {
    const Vector2 left = LineByMesh::RotateVector({2, 0}, {0, 0, 1}, 90);
    const Vector2 right = LineByMesh::RotateVector({2, 0}, {0, 0, 1}, -90);
    EXPECT_NEAR(left.x, 0, 1e-6);
    EXPECT_NEAR(left.y, 2, 1e-6);
    EXPECT_NEAR(right.x, 0, 1e-6);
    EXPECT_NEAR(right.y, -2, 1e-6);
}

TEST_F(LineShapeTest, ARendererLineOutlineWalksOneSideBackAndTheOtherForward) {
    engine::GameObject& object = engine::GameObject::Create("Line");
    object.AddComponent<engine::LineRenderer>();
    object.AddComponent<engine::PolygonCollider2D>();
    auto& line = object.AddComponent<LineByRenderer>();
    line.lineThickness = 1;
    line.InitLine();
    const std::vector<engine::Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Here the thickness is the full width, so 1 gives half a unit on each side. The lower side
    // runs from x = 2 back to 0 and the upper one from 0 to 2, which forms one loop that does not
    // cross itself.
    EXPECT_EQ(line.GetColliderPath(points),
              (std::vector<Vector2>{{2, -0.5f}, {1, -0.5f}, {0, -0.5f}, {0, 0.5f}, {1, 0.5f}, {2, 0.5f}}));
    // A single point has no direction to widen across, so its outline is empty.
    EXPECT_TRUE(line.GetColliderPath({{3, 3, 0}}).empty());
    EXPECT_TRUE(line.GetColliderPath({}).empty());
}

}  // namespace
}  // namespace drawlinetest
