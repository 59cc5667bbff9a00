/*
 * Checks how draw commands are sorted into upright picture copies, plain one-colour fills and
 * everything else. Each test builds a four-corner mesh by hand with Mesh and passes it to
 * AsPictureRectangle or PlainRectangle, which answer with bounds or with nothing. No renderer is
 * involved, so the answers depend on the vertices, the indices and whether a picture is set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RectangleMeshes.h"

namespace engine {
namespace {

// The picture carries no bytes or size: these tests need it to be present, not decodable. Passing
// false leaves it null, which is what makes a mesh a candidate for a plain fill.
DrawCommand Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, bool textured = true) {
    DrawCommand command;
    if (textured) command.picture = std::make_shared<PictureData>();
    command.vertices = std::move(vertices);
    command.indices = std::move(indices);
    return command;
}

const Color kWhite = Color::White();

TEST(RectangleMeshesTest, UprightPictureQuadsAreRecognisedInEitherCornerOrder) {
    // AddQuad's order, and the interface's (bottom left first, 0 1 2, 2 3 0).
    const DrawCommand quad = Mesh({{{10, 20}, kWhite, {0.25f, 0}},
                                   {{110, 20}, kWhite, {0.75f, 0}},
                                   {{110, 70}, kWhite, {0.75f, 1}},
                                   {{10, 70}, kWhite, {0.25f, 1}}},
                                  {0, 1, 2, 0, 2, 3});
    // The same rectangle and uvs as above, but the list starts at the bottom left, so the result
    // has to come from the corners' positions and not from their place in the list.
    const DrawCommand ui = Mesh({{{10, 70}, kWhite, {0.25f, 1}},
                                 {{10, 20}, kWhite, {0.25f, 0}},
                                 {{110, 20}, kWhite, {0.75f, 0}},
                                 {{110, 70}, kWhite, {0.75f, 1}}},
                                {0, 1, 2, 2, 3, 0});
    for (const DrawCommand* command : {&quad, &ui}) {
        const std::optional<PictureRectangle> rectangle = AsPictureRectangle(*command);
        ASSERT_TRUE(rectangle);
        EXPECT_EQ(rectangle->target, (PixelBounds{10, 20, 110, 70}));
        EXPECT_EQ(rectangle->uv, (PixelBounds{0.25f, 0, 0.75f, 1}));
        EXPECT_FALSE(PlainRectangle(*command)) << "a picture is no plain fill";
    }
}

TEST(RectangleMeshesTest, QuadsThatAreNoUprightCopyOfTheirPictureAreNot) {
    // A 100 by 50 quad in AddQuad's order. Swapping the two uv corners mirrors or flips the
    // picture while the positions stay put, and the last colour changes one vertex to make a
    // gradient.
    const auto quad = [](Vector2 uvLeftTop, Vector2 uvRightBottom, Color rightBottom = kWhite) {
        return Mesh({{{0, 0}, kWhite, uvLeftTop},
                     {{100, 0}, kWhite, {uvRightBottom.x, uvLeftTop.y}},
                     {{100, 50}, rightBottom, uvRightBottom},
                     {{0, 50}, kWhite, {uvLeftTop.x, uvRightBottom.y}}},
                    {0, 1, 2, 0, 2, 3});
    };
    // The control case: with ordinary uvs this quad is accepted, so each refusal below is due to
    // the one thing changed.
    EXPECT_TRUE(AsPictureRectangle(quad({0, 0}, {1, 1})));
    EXPECT_FALSE(AsPictureRectangle(quad({1, 0}, {0, 1}))) << "mirrored";
    EXPECT_FALSE(AsPictureRectangle(quad({0, 1}, {1, 0}))) << "upside down";
    EXPECT_FALSE(AsPictureRectangle(quad({0, 0}, {1, 1}, {1, 0, 0, 1}))) << "a colour gradient";

    DrawCommand turned = quad({0, 0}, {1, 1});  // the picture turned on its side
    // Each corner takes the uv of a neighbour. The uvs still span 0 to 1 both ways, so comparing
    // bounds alone would miss the turn.
    turned.vertices[0].uv = {0, 1};
    turned.vertices[1].uv = {0, 0};
    turned.vertices[2].uv = {1, 0};
    turned.vertices[3].uv = {1, 1};
    EXPECT_FALSE(AsPictureRectangle(turned));

    // Its bounds are 0 to 100 by 0 to 50, like the quad's, but no vertex sits on a corner of those
    // bounds.
    const DrawCommand diamond = Mesh({{{50, 0}, kWhite, {0, 0}},
                                      {{100, 25}, kWhite, {1, 0}},
                                      {{50, 50}, kWhite, {1, 1}},
                                      {{0, 25}, kWhite, {0, 1}}},
                                     {0, 1, 2, 0, 2, 3});
    EXPECT_FALSE(AsPictureRectangle(diamond));
    // Both triangles contain the right side, 1 to 2, and leave a wedge at the left uncovered: (5,
    // 25) is in neither, so filling the bounds would draw too much.
    DrawCommand sharedSide = quad({0, 0}, {1, 1});
    sharedSide.indices = {0, 1, 2, 1, 2, 3};  // two triangles along a side, not the diagonal
    EXPECT_FALSE(AsPictureRectangle(sharedSide));
}

TEST(RectangleMeshesTest, PlainRectanglesAreOneColourWithoutPicture) {
    DrawCommand plain = Mesh({{{0, 0}, {1, 0, 0, 1}, {}},
                              {{0, 30}, {1, 0, 0, 1}, {}},
                              {{40, 30}, {1, 0, 0, 1}, {}},
                              {{40, 0}, {1, 0, 0, 1}, {}}},
                             {0, 1, 2, 2, 3, 0}, false);
    EXPECT_EQ(PlainRectangle(plain), (PixelBounds{0, 0, 40, 30}));
    // NaN compares false with everything, so bounds built with min and max could hide it; the mesh
    // has to be refused instead.
    plain.vertices[0].position.x = std::nanf("");
    EXPECT_FALSE(PlainRectangle(plain));
}

}  // namespace
}  // namespace engine
