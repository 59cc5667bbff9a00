/*
 * Checks the mesh SupperImage builds for a disc or a filled part of one, and the pointer test that
 * uses the same outline. Settings go in through the setters, and mesh() then returns the shape
 * with vertex 0 at the centre and the rim after it. VertexList holds that rim without the centre,
 * and the hit test counts how often a horizontal ray from the point crosses it. Expected positions
 * are in the rectangle's local units, with the pivot at the origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "game/ui/SupperImage.h"
#include "tests/engine/ui/UiTestScene.h"

namespace OBJScripts {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::uitest::Screen;
using engine::uitest::UiScene;

// Rim positions are computed in float arithmetic, so they are compared within this margin and not
// exactly.
constexpr float kTolerance = 1e-3f;

// Has a format and a size but no pixels, which is enough for the texture coordinate checks.
std::shared_ptr<const engine::PictureData> Picture() {
    auto picture = std::make_shared<engine::PictureData>();
    picture->format = "png";
    picture->width = 64;
    picture->height = 64;
    return picture;
}

// The pivot is the local origin, so changing it moves the expected vertex positions and not the
// size.
SupperImage& MakeImage(UiScene& ui, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject& object = ui.Element("Disc", {0, 0}, size);
    engine::RectOf(object).SetPivot(pivot);
    return object.AddComponent<SupperImage>();
}

void ExpectPosition(const engine::UIVertex& vertex, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(vertex.position.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(vertex.position.y, expected.y, kTolerance) << what;
    EXPECT_EQ(vertex.position.z, 0) << what;
}

// The call's parentheses hold the braced list together. Written bare inside EXPECT_EQ, its commas
// would split it into several macro arguments.
std::vector<std::uint32_t> Triangles(std::initializer_list<std::uint32_t> indices) { return indices; }

TEST(SupperImageTest, SideCountIsClampedAndStoredBack) {
    struct Case {
        int set;
        int expected;
    };
    // The range is 3 to 65000 with both ends allowed. Values outside it, negative ones included,
    // move to the nearer end, and the stored setting changes with them.
    for (const Case c : {Case{2, 3}, Case{3, 3}, Case{-7, 3}, Case{4, 4}, Case{100, 100}, Case{65000, 65000},
                         Case{70000, 65000}}) {
        UiScene ui;
        SupperImage& image = MakeImage(ui, {100, 100});
        image.SetSideCount(c.set);
        EXPECT_EQ(image.SideCount(), c.expected) << "set " << c.set;
        EXPECT_EQ(image.sideCountSetting(), c.expected) << "set " << c.set;
    }
}

TEST(SupperImageTest, TwoSidesDrawATriangle) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(2);
    const engine::VertexHelper& mesh = image.mesh();
    // Two sides become three: the centre and three rim vertices make 4. The last triangle, 0 3 1,
    // goes back to the first rim vertex and closes the shape.
    EXPECT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.indices(), Triangles({0, 1, 2, 0, 2, 3, 0, 3, 1}));
    EXPECT_EQ(image.sideCountSetting(), 3);
}

TEST(SupperImageTest, SimpleDiscIsAClosedFanCounterclockwiseFromTheRight) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(4);
    image.SetSprite(Picture());
    // Setting the sprite does not rebuild the mesh, so without this call the texture coordinates
    // could remain those of a disc without a picture.
    image.SetVerticesDirty();
    const engine::VertexHelper& mesh = image.mesh();

    ASSERT_EQ(mesh.currentVertCount(), 5);
    const std::vector<Vector2> positions{{0, 0}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}};
    // Each coordinate is 0.5 plus the position divided by the rectangle's size: the right vertex
    // at x = 50 gives 0.5 + 50 / 100 = 1.
    const std::vector<Vector2> uvs{{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0}};
    for (int i = 0; i < 5; ++i) {
        const engine::UIVertex& vertex = mesh.GetVertex(i);
        ExpectPosition(vertex, positions[i], "vertex " + std::to_string(i));
        EXPECT_NEAR(vertex.uv0.x, uvs[i].x, kTolerance) << i;
        EXPECT_NEAR(vertex.uv0.y, uvs[i].y, kTolerance) << i;
    }
    EXPECT_EQ(mesh.indices(), Triangles({0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));

    // The rim, without the centre, is what the hit test walks.
    ASSERT_EQ(image.VertexList().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(image.VertexList()[i].x, positions[i + 1].x, kTolerance);
        EXPECT_NEAR(image.VertexList()[i].y, positions[i + 1].y, kTolerance);
    }
}

TEST(SupperImageTest, DefaultDiscHasAHundredSides) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    const engine::VertexHelper& mesh = image.mesh();
    // A hundred rim vertices and the centre make 101, and a hundred triangles of three indices
    // make 300. The final index, 1, joins the last side to the first rim vertex.
    EXPECT_EQ(mesh.currentVertCount(), 101);
    EXPECT_EQ(mesh.currentIndexCount(), 300);
    EXPECT_EQ(mesh.indices().back(), 1u);
    // Vertex 26 stands at a quarter turn: straight up.
    ExpectPosition(mesh.GetVertex(26), {0, 50}, "quarter turn");
}

TEST(SupperImageTest, NonSquareRectangleGetsADiscAsWideAsItsLongerSide) {
    struct Case {
        Vector2 pivot;
        Vector2 centre;
    };
    // The expected centre is (0.5 − pivot) × size. For pivot (0, 0) that is (0.5 × 200, 0.5 × 100)
    // = (100, 50). The radius is half the longer side, 100, whatever the pivot.
    for (const Case c : {Case{{0.5f, 0.5f}, {0, 0}}, Case{{0, 0}, {100, 50}}, Case{{1, 0.5f}, {-100, 0}}}) {
        UiScene ui;
        SupperImage& image = MakeImage(ui, {200, 100}, c.pivot);
        image.SetSideCount(4);
        const engine::VertexHelper& mesh = image.mesh();
        const std::string what = "pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y);
        ExpectPosition(mesh.GetVertex(0), c.centre, what);
        ExpectPosition(mesh.GetVertex(1), {c.centre.x + 100, c.centre.y}, what);
        // Reaches 50 units beyond the top edge.
        ExpectPosition(mesh.GetVertex(2), {c.centre.x, c.centre.y + 100}, what);
        ExpectPosition(mesh.GetVertex(4), {c.centre.x, c.centre.y - 100}, what);
    }
}

TEST(SupperImageTest, TextureCoordinatesFollowThePictureAndAreZeroWithoutOne) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {200, 100});
    image.SetSideCount(4);
    for (const engine::UIVertex& vertex : image.mesh().vertices()) {
        EXPECT_EQ(vertex.uv0.x, 0);
        EXPECT_EQ(vertex.uv0.y, 0);
    }

    image.SetSprite(Picture());
    image.SetVerticesDirty();
    const engine::VertexHelper& mesh = image.mesh();
    // One texture width per rectangle width: the top rim vertex, 100 up on a 100-high
    // rectangle, lies a whole texture height above the centre.
    EXPECT_NEAR(mesh.GetVertex(1).uv0.x, 1.0f, kTolerance);
    // 0.5 + 100 / 100 = 1.5: the coordinate runs past the texture's edge and is not clamped.
    EXPECT_NEAR(mesh.GetVertex(2).uv0.y, 1.5f, kTolerance);
    EXPECT_EQ(image.mainTexture(), image.Sprite());
}

TEST(SupperImageTest, SettingTheSpriteDoesNotRebuildByItself) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(4);
    EXPECT_EQ(image.mesh().GetVertex(1).uv0.x, 0);
    image.SetSprite(Picture());
    // Still the coordinate from before the sprite was set, because mesh() keeps the built shape
    // until something marks it dirty.
    EXPECT_EQ(image.mesh().GetVertex(1).uv0.x, 0);
    image.SetVerticesDirty();
    EXPECT_NEAR(image.mesh().GetVertex(1).uv0.x, 1, kTolerance);
}

TEST(SupperImageTest, VerticesCarryTheColourAtEightBitPrecision) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(3);
    // Channels are limited to 0 … 1, so 1.7 becomes 1 and −0.2 becomes 0, and are then rounded to
    // whole steps of 1/255.
    image.SetColor({0.5f, 1.7f, -0.2f, 0.3f});
    for (const engine::UIVertex& vertex : image.mesh().vertices()) {
        EXPECT_FLOAT_EQ(vertex.color.r, 128.0f / 255);  // 127.5 rounds to the even 128
        EXPECT_FLOAT_EQ(vertex.color.g, 1);
        EXPECT_FLOAT_EQ(vertex.color.b, 0);
        EXPECT_FLOAT_EQ(vertex.color.a, 76.0f / 255);  // 76.5 rounds to the even 76
    }
}

TEST(SupperImageTest, MeshFollowsTheRectangle) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(4);
    ExpectPosition(image.mesh().GetVertex(1), {50, 0}, "before");
    // Resizing is enough to renew the shape without SetVerticesDirty. The longer side is now 300,
    // which puts the right vertex at 150, and the outline for the hit test follows.
    engine::RectOf(image.gameObject()).SetSizeDelta({300, 100});
    ExpectPosition(image.mesh().GetVertex(1), {150, 0}, "after");
    EXPECT_NEAR(image.VertexList()[0].x, 150, kTolerance);
}

// One row of the fill table. The number of slices is amount × sides, rounded to a whole number
// with ties going to the even one.
struct FillCase {
    std::string name;
    Origin360 origin;
    bool clockwise;
    float amount;
    int sides;
    std::vector<Vector2> rim;  // expected rim positions on a 100 × 100 rectangle
    std::vector<std::uint32_t> indices;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class SupperImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(SupperImageFill, DrawsTheSlicesFromTheOriginInTheDirection) {
    const FillCase& c = GetParam();
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetRenderType(RenderType::Filled);
    image.SetOrigin360(c.origin);
    image.SetClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    image.SetSideCount(c.sides);
    const engine::VertexHelper& mesh = image.mesh();

    // The centre is not listed in rim, hence the added one.
    ASSERT_EQ(mesh.currentVertCount(), static_cast<int>(c.rim.size()) + 1);
    ExpectPosition(mesh.GetVertex(0), {0, 0}, "centre");
    for (std::size_t i = 0; i < c.rim.size(); ++i)
        ExpectPosition(mesh.GetVertex(static_cast<int>(i) + 1), c.rim[i], "rim " + std::to_string(i));
    EXPECT_EQ(mesh.indices(), c.indices);
    EXPECT_EQ(image.VertexList().size(), c.rim.size());
}

// Half of four sides is two slices, which need three rim vertices: the start, the middle and the
// end of the arc. A full disc has four slices but still four rim vertices, as its last triangle
// returns to vertex 1. Clockwise reverses the walk round the rim, so from the top it goes to (50,
// 0) instead of (-50, 0), while the indices keep the same pattern. An amount of 0 leaves the
// starting vertex and no triangles.
INSTANTIATE_TEST_SUITE_P(
    Table, SupperImageFill,
    ::testing::Values(
        FillCase{"HalfFromTopCounterclockwise",
                 Origin360::Top,
                 false,
                 0.5f,
                 4,
                 {{0, 50}, {-50, 0}, {0, -50}},
                 {0, 1, 2, 0, 2, 3}},
        FillCase{"HalfFromTopClockwise",
                 Origin360::Top,
                 true,
                 0.5f,
                 4,
                 {{0, 50}, {50, 0}, {0, -50}},
                 {0, 1, 2, 0, 2, 3}},
        FillCase{"QuarterFromLeft", Origin360::Left, false, 0.25f, 4, {{-50, 0}, {0, -50}}, {0, 1, 2}},
        FillCase{
            "QuarterFromBottomClockwise", Origin360::Bottom, true, 0.25f, 4, {{0, -50}, {-50, 0}}, {0, 1, 2}},
        FillCase{"FullFromRightClosesTheFan",
                 Origin360::Right,
                 true,
                 1,
                 4,
                 {{50, 0}, {0, -50}, {-50, 0}, {0, 50}},
                 {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}},
        FillCase{"NothingLeavesOneRimVertex", Origin360::Top, false, 0, 4, {{0, 50}}, {}},
        // 0.375 × 4 = 1.5 rounds to the even 2; 0.625 × 4 = 2.5 rounds to 2 too.
        FillCase{"TiesRoundToEvenUp",
                 Origin360::Right,
                 false,
                 0.375f,
                 4,
                 {{50, 0}, {0, 50}, {-50, 0}},
                 {0, 1, 2, 0, 2, 3}},
        FillCase{"TiesRoundToEvenDown",
                 Origin360::Right,
                 false,
                 0.625f,
                 4,
                 {{50, 0}, {0, 50}, {-50, 0}},
                 {0, 1, 2, 0, 2, 3}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(SupperImageTest, QuarterFillOfAHundredSidesIsTwentyFiveSlices) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetRenderType(RenderType::Filled);
    image.SetFillAmount(0.25f);
    const engine::VertexHelper& mesh = image.mesh();
    // 0.25 × 100 = 25 slices need 26 rim vertices, and the centre makes 27. The 75 indices are 25
    // × 3.
    EXPECT_EQ(mesh.currentVertCount(), 27);
    EXPECT_EQ(mesh.currentIndexCount(), 75);
    // Neither origin nor direction is set here, so ending at the top shows the defaults: start at
    // the right and go counterclockwise.
    ExpectPosition(mesh.GetVertex(26), {0, 50}, "end of the arc");
}

TEST(SupperImageTest, FillAmountIsClampedAndNaNRefused) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0);
    EXPECT_THROW(image.SetFillAmount(std::nanf("")), engine::EngineError);
    // The refused NaN leaves the earlier value in place.
    EXPECT_EQ(image.fillAmount(), 0);
}

TEST(SupperImageTest, UnknownFillKindDrawsNothing) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetRenderType(RenderType::Filled);
    // A value cast from a plain number, for a fill kind the image does not draw.
    image.SetFilledType(static_cast<FilledType>(3));
    image.SetSideCount(1);
    EXPECT_EQ(image.mesh().currentVertCount(), 0);
    EXPECT_TRUE(image.VertexList().empty());
    // The side count is still raised from 1 to 3 although no vertex is made.
    EXPECT_EQ(image.sideCountSetting(), 3);
}

// ---- hit test ---------------------------------------------------------------

TEST(SupperImageTest, CrossPointXIsWhereTheLineReachesThePointsHeight) {
    EXPECT_FLOAT_EQ(SupperImage::GetCrossPointX({0, 0, 0}, {10, 10, 0}, {0, 4}), 4);
    // Height 10 lies (10 − 50) / (0 − 50) = 0.8 of the way along the line, so x = 0.8 × -50 = -40.
    EXPECT_FLOAT_EQ(SupperImage::GetCrossPointX({0, 50, 0}, {-50, 0, 0}, {0, 10}), -40);
}

TEST(SupperImageTest, PointLevelWithARimVertexCountsBothItsEdges) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(4);
    // Called for its effect: it builds the shape and with it the rim list that the next lines
    // read.
    image.mesh();
    ASSERT_EQ(image.VertexList()[0].y, 0);
    // Level with the right vertex (50, 0): both edges meeting there end at the ray's height,
    // so the middle of the diamond has an even count and is no hit.
    EXPECT_EQ(image.GetCrossPointCount({0, 0}), 2);
    EXPECT_FALSE(image.IsRaycastLocationValid(Screen(10, 0)));
    // One unit higher the ray meets only the upper right edge, at x = 49. The left edge is behind
    // the point and does not count, so the total is odd, which means inside.
    EXPECT_EQ(image.GetCrossPointCount({0, 1}), 1);
    // Above the top vertex at 50 there is no edge to cross.
    EXPECT_EQ(image.GetCrossPointCount({0, 60}), 0);
}

// A point in the image's local units, with the centre as origin, and whether the image should
// catch the pointer there.
struct HitCase {
    Vector2 local;
    bool hit;
};

void ExpectHits(UiScene& ui, SupperImage& image, std::initializer_list<HitCase> cases) {
    // The frame lets the scene take in the new image before the event system is asked about it.
    ui.harness.Step();
    for (const HitCase& c : cases) {
        // Asks the image itself first. The event system must then give the same answer, as it
        // decides what a real pointer reaches.
        EXPECT_EQ(image.Raycast(Screen(c.local.x, c.local.y)), c.hit) << c.local.x << ", " << c.local.y;
        const auto hits = ui.events().RaycastAll(Screen(c.local.x, c.local.y));
        const bool found = !hits.empty() && hits.front().object() == &image.gameObject();
        EXPECT_EQ(found, c.hit) << "event system at " << c.local.x << ", " << c.local.y;
    }
}

TEST(SupperImageTest, WholeDiscCatchesThePointerOnlyInsideItsPolygon) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    // For example, (-24, -24) gives 48 and is inside, while (40, 40) gives 80 and misses although
    // the rectangle reaches to 50 on both axes. The points avoid height 0, where a ray would run
    // through a rim vertex.
    image.SetSideCount(4);
    // A diamond: |x| + |y| ≤ 50. The corners of the rectangle are outside it.
    ExpectHits(ui, image,
               {{{1, 2}, true},
                {{20, 20}, true},
                {{-24, -24}, true},
                {{40, 40}, false},
                {{-45, 30}, false},
                {{48, -1}, true}});
}

TEST(SupperImageTest, PartialFillCatchesThePointerInsideTheSegmentNotThePie) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetRenderType(RenderType::Filled);
    image.SetOrigin360(Origin360::Right);
    // The rim list has no centre, so the outline closes straight from the arc's end to its start.
    // (33, 33) has the sum 66, beyond the chord, and lies 46.7 from the centre, within the arc.
    // (5, 5) has the sum 10: it is in the pie slice but on the wrong side of the chord.
    image.SetFillAmount(0.25f);
    // The quarter arc from (50, 0) to (0, 50), closed by its chord x + y = 50.
    ExpectHits(ui, image,
               {{{33, 33}, true}, {{45, 10}, true}, {{5, 5}, false}, {{-20, 20}, false}, {{20, -10}, false}});
}

TEST(SupperImageTest, HitTestUsesTheCurrentShape) {
    UiScene ui;
    SupperImage& image = MakeImage(ui, {100, 100});
    image.SetSideCount(4);
    ui.harness.Step();
    // In the four-sided diamond 30 + 30 = 60 is more than 50, so the point is outside.
    EXPECT_FALSE(image.Raycast(Screen(30, 30)));
    image.SetSideCount(100);  // nearly a circle: (30, 30) lies 42.4 from the centre
    // No frame runs after the change, so the hit test itself has to bring the outline up to date.
    EXPECT_TRUE(image.Raycast(Screen(30, 30)));
}

}  // namespace
}  // namespace OBJScripts
