// Pictures larger than the target, partly off it, at fractional positions, rotated or clipped:
// the loading screen's illustration overflows the window this way. SDL's software renderer
// used to read far outside the picture for such large textured triangles (a crash, or wrong
// pixels when the memory read happened to be mapped).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

using Pixel = PixelImage::Pixel;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPictureWidth = 1040, kPictureHeight = 510;

// One colour per quarter of the picture. No mix of two of them (filtering at the
// quarter borders) comes near white, so a white pixel is always a fault.
constexpr Pixel kQuarters[2][2] = {{{230, 30, 30, 255}, {30, 200, 30, 255}},
                                   {{40, 60, 230, 255}, {200, 170, 20, 255}}};

std::shared_ptr<const PictureData> QuarteredPicture() {
    PixelImage image{kPictureWidth, kPictureHeight, {}};
    image.rgba.reserve(static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 4);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Pixel p = kQuarters[y * 2 / kPictureHeight][x * 2 / kPictureWidth];
            image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto picture = std::make_shared<PictureData>();
    picture->bytes = EncodePng(image);
    picture->format = "png";
    picture->width = kPictureWidth;
    picture->height = kPictureHeight;
    return picture;
}

// The corner order of the two triangles matters to SDL: AddQuad's goes top-left,
// top-right, bottom-right, bottom-left (0 1 2, 0 2 3); the interface's goes bottom-left,
// top-left, top-right, bottom-right (0 1 2, 2 3 0).
enum class CornerOrder { Quad, Interface };

struct Placement {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    float degrees = 0;  // about the picture's centre, clockwise on screen
    std::optional<PixelRect> clip = std::nullopt;
    bool mirrored = false;  // left and right swapped through the uvs
};

std::ostream& operator<<(std::ostream& out, const Placement& p) { return out << p.name; }

// Where a point of the picture (0 … 1 across it) lands on the screen.
Vector2 OnScreen(const Placement& p, float u, float v) {
    const float angle = p.degrees * std::numbers::pi_v<float> / 180;
    const float dx = (u - 0.5f) * p.width, dy = (v - 0.5f) * p.height;
    return {p.x + p.width / 2 + dx * std::cos(angle) - dy * std::sin(angle),
            p.y + p.height / 2 + dx * std::sin(angle) + dy * std::cos(angle)};
}

DrawCommand PictureMesh(const Placement& p, CornerOrder order, std::shared_ptr<const PictureData> picture) {
    DrawCommand command;
    command.picture = std::move(picture);
    command.clip = p.clip;
    const auto corner = [&](float u, float v) {
        return Vertex{OnScreen(p, u, v), Color::White(), {p.mirrored ? 1 - u : u, v}};
    };
    if (order == CornerOrder::Quad) {
        command.vertices = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        command.indices = {0, 1, 2, 0, 2, 3};
    } else {
        command.vertices = {corner(0, 1), corner(0, 0), corner(1, 0), corner(1, 1)};
        command.indices = {0, 1, 2, 2, 3, 0};
    }
    return command;
}

bool Visible(const Placement& p, Vector2 point) {
    const auto inside = [&](float left, float top, float right, float bottom) {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    };
    if (!inside(0, 0, kWidth, kHeight)) return false;
    return !p.clip || inside(p.clip->x, p.clip->y, p.clip->x + p.clip->width, p.clip->y + p.clip->height);
}

// How far a point lies inside both the picture and its clip, in pixels (negative: outside).
double PixelsInside(const Placement& p, Vector2 point) {
    const double angle = p.degrees * std::numbers::pi / 180;
    const double dx = point.x - (p.x + p.width / 2.0), dy = point.y - (p.y + p.height / 2.0);
    const double along = dx * std::cos(angle) + dy * std::sin(angle);
    const double across = -dx * std::sin(angle) + dy * std::cos(angle);
    double inside = std::min(p.width / 2.0 - std::abs(along), p.height / 2.0 - std::abs(across));
    if (p.clip) {
        const PixelRect& c = *p.clip;
        inside = std::min<double>(
            {inside, point.x - c.x, c.x + c.width - point.x, point.y - c.y, c.y + c.height - point.y});
    }
    return inside;
}

std::string Describe(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

bool Near(const Pixel& a, const Pixel& b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

class PicturePastTheEdgeTest : public ::testing::TestWithParam<std::tuple<Placement, CornerOrder>> {
protected:
    static void SetUpTestSuite() {
        renderer = new Renderer(render_testing::Offscreen(kWidth, kHeight));
        picture = QuarteredPicture();
    }
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
        picture.reset();
    }
    static Renderer* renderer;
    static std::shared_ptr<const PictureData> picture;
};
Renderer* PicturePastTheEdgeTest::renderer = nullptr;
std::shared_ptr<const PictureData> PicturePastTheEdgeTest::picture;

TEST_P(PicturePastTheEdgeTest, ShowsEachQuarterWhereItBelongsAndNothingElse) {
    const auto& [placement, order] = GetParam();
    DrawList list;
    list.Add(PictureMesh(placement, order, picture));
    ASSERT_TRUE(renderer->Draw(std::move(list)));     // presents to the window
    const PixelImage image = renderer->ReadPixels();  // draws again, into a texture

    // Points well inside each quarter (picture units) show that quarter's colour.
    int checked = 0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int quarter = placement.mirrored ? 1 - column : column;
            for (float fu : {0.03f, 0.14f, 0.25f, 0.36f, 0.47f}) {
                for (float fv : {0.03f, 0.14f, 0.25f, 0.36f, 0.47f}) {
                    const Vector2 at = OnScreen(placement, column * 0.5f + fu, row * 0.5f + fv);
                    // Keep off the drawn edges by two pixels: partly covered pixels may go either way.
                    const Vector2 probes[] = {{at.x - 2, at.y - 2}, {at.x + 2, at.y + 2}};
                    if (!Visible(placement, at) || !Visible(placement, probes[0]) ||
                        !Visible(placement, probes[1])) {
                        continue;
                    }
                    const Pixel got = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
                    EXPECT_TRUE(Near(got, kQuarters[row][quarter]))
                        << "quarter " << row << "/" << quarter << " at (" << at.x << ", " << at.y
                        << ") shows " << Describe(got);
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0) << "the placement shows nothing to check";

    // Every pixel well inside the picture (and its clip) is lit and none is white: no gap
    // between the pieces it is drawn in, nothing read from outside it. Every pixel well
    // outside stays black.
    int gaps = 0, white = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = image.At(x, y);
            if (p.r > 160 && p.g > 160 && p.b > 160) ++white;
            const double margin = PixelsInside(placement, {x + 0.5f, y + 0.5f});
            if (margin >= 2) {
                if (p.r + p.g + p.b < 60) ++gaps;
            } else if (margin <= -3 && p.r + p.g + p.b > 30) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(gaps, 0) << "unlit pixels inside the picture";
    EXPECT_EQ(white, 0) << "white pixels";
    EXPECT_EQ(outside, 0) << "pixels lit outside the picture or its clip";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PicturePastTheEdgeTest,
    ::testing::Combine(
        ::testing::Values(
            Placement{.name = "Smaller", .x = 240, .y = 160, .width = 800, .height = 400},
            Placement{.name = "ExactFit", .x = 0, .y = 0, .width = kWidth, .height = kHeight},
            Placement{.name = "OverflowingCentred", .x = -110, .y = -40, .width = 1500, .height = 800},
            Placement{.name = "OverflowingFractional",
                      .x = -110.5f,
                      .y = -40.25f,
                      .width = 1500.5f,
                      .height = 800.75f},
            Placement{.name = "TwiceTheWindow", .x = -860, .y = -390, .width = 3000, .height = 1500},
            Placement{
                .name = "OnlyBottomRightQuarterVisible", .x = -1300, .y = -700, .width = 1500, .height = 800},
            Placement{
                .name = "OnlyTopLeftQuarterVisible", .x = 1000, .y = 500.5f, .width = 1500, .height = 800},
            Placement{.name = "NaturalSizeAtHalfPixel",
                      .x = -0.5f,
                      .y = 100.5f,
                      .width = kPictureWidth,
                      .height = kPictureHeight},
            Placement{.name = "Huge", .x = -9360, .y = -4640, .width = 20000, .height = 10000},
            Placement{.name = "Rotated", .x = -110, .y = -40, .width = 1500, .height = 800, .degrees = 10},
            Placement{.name = "RotatedTwiceTheWindow",
                      .x = -860,
                      .y = -390,
                      .width = 3000,
                      .height = 1500,
                      .degrees = 30},
            Placement{.name = "Clipped",
                      .x = -110,
                      .y = -40,
                      .width = 1500,
                      .height = 800,
                      .clip = PixelRect{100, 100, 400, 300}},
            Placement{.name = "ClipReachingOffTheWindow",
                      .x = -110,
                      .y = -40,
                      .width = 1500,
                      .height = 800,
                      .clip = PixelRect{-50, 600, 2000, 500}},
            Placement{
                .name = "Mirrored", .x = -110, .y = -40, .width = 1500, .height = 800, .mirrored = true}),
        ::testing::Values(CornerOrder::Quad, CornerOrder::Interface)),
    [](const auto& info) {
        return std::get<0>(info.param).name +
               (std::get<1>(info.param) == CornerOrder::Quad ? "_QuadOrder" : "_InterfaceOrder");
    });

}  // namespace
}  // namespace engine
