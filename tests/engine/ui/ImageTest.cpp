/*
 * Checks the mesh an Image builds for filled, aspect-preserving and cropped pictures, and the way
 * picture opacity decides pointer hits. The fill tests measure the mesh itself: MeshArea gives the
 * size of the filled share and MeshCovers its place, so they don't depend on how the shape is cut
 * into triangles. The mesh tests change settings and then ask for mesh() without a Step, while the
 * raycast tests step the scene first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

// Wraps raw bytes with a declared format and size. Nothing is decoded here, so tests that need
// only the dimensions can leave the bytes empty.
std::shared_ptr<const PictureData> Picture(int width, int height, std::string bytes = {},
                                           std::string format = "png") {
    return std::make_shared<PictureData>(PictureData{std::move(bytes), std::move(format), width, height});
}

// Sums the area of each triangle, half the absolute cross product of two edges. Winding doesn't
// matter, but overlapping triangles would count twice, so a mesh that overlaps itself shows up as
// too large.
double MeshArea(const VertexHelper& mesh) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const Vector3 a = mesh.vertices()[mesh.indices()[i]].position;
        const Vector3 b = mesh.vertices()[mesh.indices()[i + 1]].position;
        const Vector3 c = mesh.vertices()[mesh.indices()[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// A point is inside a triangle when it is not on opposite sides of different edges. Taking either
// sign accepts both windings, and a zero, a point right on an edge, counts as covered. Test points
// are therefore best kept off the border of the fill.
bool MeshCovers(const VertexHelper& mesh, Vector2 p) {
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const Vector3 a = mesh.vertices()[mesh.indices()[i]].position;
        const Vector3 b = mesh.vertices()[mesh.indices()[i + 1]].position;
        const Vector3 c = mesh.vertices()[mesh.indices()[i + 2]].position;
        const auto side = [&](Vector3 u, Vector3 v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: horizontal 0 is left and 1 right, vertical 1 is top, and
    // radial 0 to 3 are bottom, right, top and left.
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside;   // a local point of the 200 × 200 image (centred) that must be filled
    Vector2 outside;  // and one that must not
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, FillsTheShareOfTheRectangleFromItsOrigin) {
    UiScene ui;
    Image& image = ui.Panel(*ui.canvasObject, "ClockPoint", {0, 0}, {200, 200});
    const FillCase& c = GetParam();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    const VertexHelper& mesh = image.mesh();
    // The full image is 40000 square units, so an amount of 0.25 must give 10000.
    EXPECT_NEAR(MeshArea(mesh), c.amount * 200 * 200, 1e-2);
    EXPECT_TRUE(MeshCovers(mesh, c.inside));
    EXPECT_FALSE(MeshCovers(mesh, c.outside));
    // Texture coordinates follow the position across the whole picture.
    for (const UIVertex& v : mesh.vertices()) {
        // The image runs from -100 to 100, so x = -100 maps to 0 and x = 0 to 0.5. A partial fill
        // thus cuts the picture off instead of squeezing it.
        EXPECT_NEAR(v.uv0.x, (v.position.x + 100) / 200, 1e-5);
        EXPECT_NEAR(v.uv0.y, (v.position.y + 100) / 200, 1e-5);
    }
}

using Method = Image::FillMethod;
// Each pair of points tells the right direction from the wrong one. Clockwise from the right means
// downwards: an eighth is the triangle between the centre, (100, 0) and (100, -100), which holds
// (90, -30) but not (90, 30). The case name becomes the test name, so it must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalLeft", Method::Horizontal, 0, true, 0.25f, {-90, 0}, {-40, 0}},
        FillCase{"HorizontalRight", Method::Horizontal, 1, true, 0.25f, {90, 0}, {40, 0}},
        FillCase{"VerticalTop", Method::Vertical, 1, true, 0.5f, {0, 50}, {0, -50}},
        // From the bottom, clockwise on the screen: towards the left first.
        FillCase{"RadialBottomClockwiseQuarter", Method::Radial360, 0, true, 0.25f, {-50, -50}, {50, -50}},
        FillCase{"RadialBottomCounterQuarter", Method::Radial360, 0, false, 0.25f, {50, -50}, {-50, -50}},
        FillCase{"RadialTopCounterHalf", Method::Radial360, 2, false, 0.5f, {-50, 60}, {50, 60}},
        FillCase{"RadialRightClockwiseEighth", Method::Radial360, 1, true, 0.125f, {90, -30}, {90, 30}},
        FillCase{
            "RadialLeftClockwiseThreeQuarters", Method::Radial360, 3, true, 0.75f, {50, 50}, {-50, -50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTest, EmptyAndFullFills) {
    UiScene ui;
    Image& image = ui.Panel(*ui.canvasObject, "Ring", {0, 0}, {100, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0);
    EXPECT_EQ(image.mesh().currentIndexCount(), 0);
    // Amounts above 1 are clamped, and a full fill is a plain quad with four corners.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    EXPECT_EQ(image.mesh().currentVertCount(), 4);
}

TEST(ImageTest, PreserveAspectAndSpriteRegion) {
    UiScene ui;
    Image& image = ui.Panel(*ui.canvasObject, "Picture", {0, 0}, {100, 100});
    image.SetSprite(Picture(200, 100));
    image.SetPreserveAspect(true);
    const VertexHelper& mesh = image.mesh();
    // A 200 × 100 picture fits into 100 × 100 at half size, giving 100 × 50. Centred, that reaches
    // 25 units up and down; vertex 0 is the bottom left and vertex 2 the top right.
    EXPECT_EQ(mesh.vertices()[0].position.xy(), Vector2(-50, -25));
    EXPECT_EQ(mesh.vertices()[2].position.xy(), Vector2(50, 25));

    image.SetSpriteRect(PixelRect{50, 0, 100, 50});  // the middle of the top half
    // Pixels 50 to 150 of 200 give u from 0.25 to 0.75. The region counts rows from the top but v
    // runs from the bottom, so rows 0 to 50 of 100 become v from 0.5 to 1.
    EXPECT_EQ(image.spriteUv(), (UvRect{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(image.preferredWidth(), 100);
    image.SetNativeSize();
    EXPECT_EQ(RectOf(image.gameObject()).rect().size(), Vector2(100, 50));
}

TEST(ImageTest, OpacityThresholdLetsThePointerThroughClearPixels) {
    UiScene ui;
    Image& back = ui.Panel(*ui.canvasObject, "Back", {0, 0}, {1000, 1000});
    Image& dog = ui.Panel(*ui.canvasObject, "DogHead", {0, 0}, {200, 200});
    // Opaque on the left half, clear on the right.
    dog.SetSprite(Picture(100, 100,
                          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                          "<rect x='0' y='0' width='50' height='100' fill='#ffffff'/></svg>",
                          "svg"));
    dog.SetAlphaHitTestMinimumThreshold(0.5f);
    ui.harness.Step();
    // Taking front() needs at least one hit; the large back panel guarantees that for the points
    // used here.
    auto top = [&](Vector2 p) { return ui.events().RaycastAll(p).front().object(); };
    // The picture is drawn at twice its size, so x = -50 reads column 25, which is opaque, and x =
    // 50 reads column 75, which is clear.
    EXPECT_EQ(top(Screen(-50, 0)), &dog.gameObject());
    EXPECT_EQ(top(Screen(50, 0)), &back.gameObject());
    // A threshold of 0 brings back hits on the whole rectangle, clear pixels included.
    dog.SetAlphaHitTestMinimumThreshold(0);
    EXPECT_EQ(top(Screen(50, 0)), &dog.gameObject());
}

TEST(ImageTest, UndecodablePictureIsLoggedAndHitsItsWholeRectangle) {
    UiScene ui;
    Image& image = ui.Panel(*ui.canvasObject, "Broken", {0, 0}, {200, 200});
    image.SetSprite(Picture(10, 10, "not a picture"));
    image.SetAlphaHitTestMinimumThreshold(0.5f);
    // Set up before the Step and the raycast, so the error is caught whichever of them triggers
    // the decoding.
    LogCapture log;
    ui.harness.Step();
    // With no opacity to consult, the image still takes hits rather than becoming unreachable.
    EXPECT_EQ(ui.events().RaycastAll(Screen(50, 0)).front().object(), &image.gameObject());
    EXPECT_TRUE(log.Contains("Canvas/Broken", LogLevel::Error));
}

}  // namespace
}  // namespace engine
