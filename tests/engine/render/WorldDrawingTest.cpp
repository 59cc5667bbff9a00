/*
 * Checks the draw list built from a scene: the background first, then sprites and lines as
 * textured or coloured vertices in window pixels. The fixture's camera looks at the world origin,
 * which lands on pixel (640, 360), with y up in the world and down in the window. Tests place
 * objects, call Collect and compare vertices, indices or the order of commands; the last one reads
 * a line's band directly in world units.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawing.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Only format and size are filled in, which is enough to lay out a quad. Every call makes a new
// object, so tests can tell sprites apart by picture pointer.
std::shared_ptr<const PictureData> Picture(int width, int height) {
    auto picture = std::make_shared<PictureData>();
    picture->format = "png";
    picture->width = width;
    picture->height = height;
    return picture;
}

::testing::AssertionResult At(const Vertex& vertex, Vector2 position, Vector2 uv) {
    // Both coordinates may differ by less than 0.001, which absorbs float rounding in the
    // transforms.
    const auto near = [](Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    if (near(vertex.position, position) && near(vertex.uv, uv)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "vertex at (" << vertex.position.x << ", " << vertex.position.y << ") uv (" << vertex.uv.x
           << ", " << vertex.uv.y << "), expected (" << position.x << ", " << position.y << ") uv (" << uv.x
           << ", " << uv.y << ")";
}

class WorldDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.engine().display() = {1280, 720};
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographicSize(3.6f);  // 100 pixels per unit
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 0});
    }

    // The default picture of 100 × 50 pixels covers 1 × 0.5 world units.
    SpriteRenderer& Sprite(std::string name, Vector3 position, int width = 100, int height = 50) {
        GameObject& object = GameObject::Create(std::move(name));
        object.transform().SetPosition(position);
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite(Picture(width, height));
        return sprite;
    }

    DrawList Collect() {
        DrawList list;
        CollectWorld(list);
        return list;
    }

    testing::Harness harness;
    // Kept so that a test can switch the camera off after SetUp has made it.
    Camera* camera = nullptr;
};

TEST_F(WorldDrawingTest, BackgroundThenSpriteAtItsWorldPlace) {
    SpriteRenderer& sprite = Sprite("Tree", {2, 1, 0});
    const DrawList list = Collect();
    ASSERT_EQ(list.commands().size(), 2u);

    const DrawCommand& background = list.commands()[0];
    EXPECT_EQ(background.vertices[2].position, (Vector2{1280, 720}));
    // The camera's colour was set with alpha 0, yet the background must come out opaque.
    EXPECT_EQ(background.vertices[0].color, (Color{0.1f, 0.2f, 0.3f, 1}));

    // 100 × 50 pixels at 100 per unit: 1 × 0.5 units centred on (2, 1) → window centre (840, 260).
    const DrawCommand& quad = list.commands()[1];
    EXPECT_EQ(quad.picture, sprite.sprite());
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_TRUE(At(quad.vertices[0], {790, 235}, {0, 0}));
    EXPECT_TRUE(At(quad.vertices[2], {890, 285}, {1, 1}));
    // Two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(quad.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(WorldDrawingTest, SpriteFollowsParentRotationScaleAndFlip) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalRotation(90);
    SpriteRenderer& sprite = Sprite("Leaf", {0, 0, 0});
    sprite.gameObject().SetParent(&parent);
    // Set after SetParent, so that the value counts in the parent's space whatever parenting did
    // to the position.
    sprite.transform().SetLocalPosition({1, 0, 0});  // 2 units up after the parent's turn and scale
    sprite.SetFlipX(true);
    sprite.SetColor({1, 0, 0, 0.5f});

    const DrawList list = Collect();
    const DrawCommand& quad = list.commands()[1];
    // Top-left corner (-0.5, 0.25) sits at (0.5, 0.25) under the parent, which turns and doubles it to (-0.5,
    // 1).
    EXPECT_TRUE(At(quad.vertices[0], {640 - 50, 360 - 100}, {1, 0}));
    // The opposite corner (0.5, -0.25) sits at (1.5, -0.25) under the parent, which turns and
    // doubles it to (0.5, 3). Flipping swaps only u; the corners stay where they were.
    EXPECT_TRUE(At(quad.vertices[2], {640 + 50, 360 - 300}, {0, 1}));
    EXPECT_EQ(quad.vertices[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(WorldDrawingTest, GraphicsAreOrderedBySortingOrderThenDepthThenHierarchy) {
    Sprite("Front", {0, 0, 0}).SetSortingOrder(5);
    Sprite("Back", {0, 0, 0}).SetSortingOrder(-1);
    Sprite("Near", {0, 0, -1});
    Sprite("Far", {0, 0, 3});
    Sprite("NearToo", {0, 0, -1});
    const DrawList list = Collect();
    std::vector<std::shared_ptr<const PictureData>> expected;
    // The camera is at z = -10, so z = 3 is farther away than z = -1 and is drawn earlier. Near
    // and NearToo tie on sorting order and depth, which leaves their order of creation to decide.
    for (const char* name : {"Back", "Far", "Near", "NearToo", "Front"}) {
        expected.push_back(GameObject::Find(name)->GetComponent<SpriteRenderer>()->sprite());
    }
    // The extra command is the background. ASSERT ends the test here on a mismatch, before the
    // loop could index past the list.
    ASSERT_EQ(list.commands().size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list.commands()[i + 1].picture, expected[i]) << i;
}

TEST_F(WorldDrawingTest, HiddenOrOffscreenSpritesAndNoCameraDrawNothing) {
    Sprite("FarAway", {100, 0, 0});
    Sprite("Empty", {0, 0, 0}).SetSprite(nullptr);
    Sprite("Disabled", {0, 0, 0}).SetEnabled(false);
    Sprite("Inactive", {0, 0, 0}).gameObject().SetActive(false);
    Sprite("JustVisible", {6.9f, 0, 0});  // its left edge is inside the window
    // Only the background and JustVisible remain.
    EXPECT_EQ(Collect().commands().size(), 2u);
    // Without an enabled camera even the background is missing, so the list is empty.
    camera->SetEnabled(false);
    EXPECT_TRUE(Collect().empty());
}

TEST_F(WorldDrawingTest, LineIsABandAlongItsPointsWithWidthAndColourRunningAlong) {
    GameObject& object = GameObject::Create("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}});  // the repeated point adds nothing
    line.SetStartWidth(0.2f);
    line.SetEndWidth(0.6f);
    line.SetStartColor({1, 0, 0, 1});
    line.SetEndColor({0, 0, 1, 1});

    const DrawList list = Collect();
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& band = list.commands()[1];
    // Three distinct points remain, with two vertices each: even indices on the upper side, odd
    // ones on the lower.
    ASSERT_EQ(band.vertices.size(), 6u);
    EXPECT_TRUE(At(band.vertices[0], {640, 350}, {0, 0}));  // 0.1 above the start
    EXPECT_TRUE(At(band.vertices[1], {640, 370}, {0, 1}));
    EXPECT_TRUE(At(band.vertices[2], {740, 340}, {0.5f, 0}));  // width 0.4 halfway
    EXPECT_TRUE(At(band.vertices[5], {840, 390}, {1, 1}));
    // Colour is blended by the distance along the line, as width and u are, so the middle point
    // gets half of each end.
    EXPECT_EQ(band.vertices[2].color, (Color{0.5f, 0, 0.5f, 1}));
    // A segment takes two triangles from its four vertices, and the next one starts two vertices
    // further on, sharing the pair between them.
    EXPECT_EQ(band.indices, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));

    // One point makes no segment, so only the background is drawn, and index 1 is now past the
    // end.
    line.SetPositionCount(1);
    EXPECT_EQ(Collect().commands().size(), 1u);
    EXPECT_THROW(line.GetPosition(1), EngineError);
}

TEST_F(WorldDrawingTest, LocalSpaceLineMovesWithItsObject) {
    GameObject& object = GameObject::Create("Line");
    object.transform().SetPosition({0, 1, 0});
    object.transform().SetLocalRotation(90);
    LineRenderer& line = object.AddComponent<LineRenderer>();
    // The points now pass through the object's transform, so its position and its quarter turn
    // both apply to the band.
    line.SetUseWorldSpace(false);
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    const std::vector<Vector3> band = line.BandVertices();
    ASSERT_EQ(band.size(), 4u);
    // The line now runs from (0, 1) up to (0, 2); its left side is at x = −0.5.
    EXPECT_NEAR(band[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(band[0].y, 1, 1e-5f);
    // No width was set, so the band has its default width of 1. Vertex 3 is the right side of the
    // line's end.
    EXPECT_NEAR(band[3].x, 0.5f, 1e-5f);
    EXPECT_NEAR(band[3].y, 2, 1e-5f);
}

}  // namespace
}  // namespace engine
