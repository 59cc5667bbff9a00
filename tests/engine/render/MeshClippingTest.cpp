/*
 * Checks the geometry that prepares pictures and meshes for SDL. VisiblePictureCopy reduces an
 * upright picture to a copy of whole texels, while ClipTriangles cuts any mesh to what is visible
 * and splits it into a plain triangle list. FitsAsItIs tells whether a mesh needs that work, and
 * so also serves to check its result. CompensateTexelRounding then adjusts the uvs of such a list,
 * and MeshFault reports meshes that cannot be drawn at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

#include "engine/render/MeshClipping.h"

namespace engine {

// Found by GoogleTest's printer next to the type.
void PrintTo(const PictureCopy& c, std::ostream* out) {
    *out << "texels (" << c.sourceX << ", " << c.sourceY << ", " << c.sourceWidth << " × " << c.sourceHeight
         << ") to pixels (" << c.targetX << ", " << c.targetY << ", " << c.targetWidth << " × "
         << c.targetHeight << ")";
}

namespace {

// The four bounds are edges, while the expected copy holds origins and sizes. No expected copy
// means that nothing is to be drawn.
struct CopyCase {
    const char* name;
    int textureWidth, textureHeight;
    // visible is the clip and window the whole surface: a copy may pass the clip by part of a
    // texel but must stay within the window.
    PixelBounds target, uv, visible, window;
    std::optional<PictureCopy> expected;
};

// GoogleTest prints a failing parameter through this; without it the output would be the struct's
// raw bytes.
std::ostream& operator<<(std::ostream& out, const CopyCase& c) { return out << c.name; }

class VisiblePictureCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(VisiblePictureCopyTest, CopiesTheWholeTexelsThatShowToThePixelsTheyCover) {
    const CopyCase& c = GetParam();
    const std::optional<PictureCopy> copy = VisiblePictureCopy(
        {c.target, c.uv, Color::White()}, c.textureWidth, c.textureHeight, c.visible, c.window);
    EXPECT_EQ(copy, c.expected);
}

constexpr PixelBounds kWhole{0, 0, 1, 1};
constexpr PixelBounds kSmallWindow{0, 0, 100, 60};

// In "HugeKeepsToTheWindow" a texel is 20000 / 1040, about 19.23 pixels wide. The window's left
// edge falls at texel 9360 / 19.23 = 486.7 and its right edge at 553.3, so texels 486 … 554 are
// copied, 68 in all. In "CoveringNoPixelCentre" the picture spans 10.6 … 11.4 and misses the
// centres at 10.5 and 11.5. The case names become test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisiblePictureCopyTest,
    ::testing::Values(
        CopyCase{"WithinTheWindow",
                 100,
                 50,
                 {10, 20, 210, 120},
                 kWhole,
                 {0, 0, 320, 180},
                 {0, 0, 320, 180},
                 PictureCopy{0, 0, 100, 50, 10, 20, 200, 100}},
        // Pixels whose centre the edge covers: 10.4 starts at 10, 20.6 at 21.
        CopyCase{"FractionalEdges",
                 100,
                 50,
                 {10.4f, 20.6f, 210.4f, 120.6f},
                 kWhole,
                 {0, 0, 320, 180},
                 {0, 0, 320, 180},
                 PictureCopy{0, 0, 100, 50, 10, 21, 200, 100}},
        // Two pixels a texel: the window shows texels 25 … 75 and 10 … 40.
        CopyCase{"PastTheWindowOnWholeTexels",
                 100,
                 50,
                 {-50, -20, 150, 80},
                 kWhole,
                 kSmallWindow,
                 kSmallWindow,
                 PictureCopy{25, 10, 50, 30, 0, 0, 100, 60}},
        // Texels 25.5 … 75.5 show: whole texels 25 … 76 would reach a pixel past each
        // window edge, which holds them.
        CopyCase{"PastTheWindowBetweenTexels",
                 100,
                 50,
                 {-51, 0, 149, 100},
                 kWhole,
                 kSmallWindow,
                 kSmallWindow,
                 PictureCopy{25, 0, 51, 30, 0, 0, 100, 60}},
        // Within the window the clip cuts what passes it: texels 30 … 71 span pixels 9 … 91.
        CopyCase{"PastAClipInsideTheWindow",
                 100,
                 50,
                 {-51, 0, 149, 100},
                 kWhole,
                 {10, 0, 90, 60},
                 {0, 0, 320, 180},
                 PictureCopy{30, 0, 41, 30, 9, 0, 82, 60}},
        CopyCase{"UvsBeyondThePictureShowNothingThere",
                 100,
                 50,
                 {0, 0, 200, 100},
                 {-0.5f, 0, 1.5f, 1},
                 {0, 0, 320, 180},
                 {0, 0, 320, 180},
                 PictureCopy{0, 0, 100, 50, 50, 0, 100, 100}},
        CopyCase{"PartOfThePicture",
                 100,
                 50,
                 {0, 0, 100, 100},
                 {0.5f, 0.5f, 1, 1},
                 {0, 0, 320, 180},
                 {0, 0, 320, 180},
                 PictureCopy{50, 25, 50, 25, 0, 0, 100, 100}},
        CopyCase{"HugeKeepsToTheWindow",
                 1040,
                 510,
                 {-9360, -4640, 10640, 5360},
                 kWhole,
                 {0, 0, 1280, 720},
                 {0, 0, 1280, 720},
                 PictureCopy{486, 236, 68, 38, 0, 0, 1280, 720}},
        CopyCase{
            "OffTheWindow", 100, 50, {-300, 0, -100, 100}, kWhole, kSmallWindow, kSmallWindow, std::nullopt},
        CopyCase{"CoveringNoPixelCentre",
                 100,
                 50,
                 {10.6f, 0, 11.4f, 50},
                 kWhole,
                 kSmallWindow,
                 kSmallWindow,
                 std::nullopt},
        CopyCase{"EmptyPicture", 0, 50, {0, 0, 50, 50}, kWhole, kSmallWindow, kSmallWindow, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- triangles -------------------------------------------------------------------

DrawCommand Quad(Vector2 centre, float width, float height, float degrees, PixelBounds uv = kWhole) {
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    // Maps fractions of the quad, 0 … 1 each way, to a position turned about the centre. Without a
    // turn, (0, 0) of a 400 wide quad centred on 100 gives 100 - 200 = -100.
    const auto at = [&](float fx, float fy) {
        const float dx = (fx - 0.5f) * width, dy = (fy - 0.5f) * height;
        return Vector2{centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                       centre.y + dx * std::sin(angle) + dy * std::cos(angle)};
    };
    // The uv comes from the same fractions before the turn, so the picture turns with the quad.
    const auto corner = [&](float fx, float fy) {
        return Vertex{at(fx, fy),
                      Color::White(),
                      {uv.left + fx * (uv.right - uv.left), uv.top + fy * (uv.bottom - uv.top)}};
    };
    DrawCommand command;
    command.vertices = {corner(0, 1), corner(0, 0), corner(1, 0), corner(1, 1)};
    // Two triangles that share the diagonal between corners 0 and 2.
    command.indices = {0, 1, 2, 2, 3, 0};
    return command;
}

// Adds up half the absolute cross product of each triangle, so winding does not matter.
// Overlapping pieces count twice and gaps are missed out, which lets a total reveal both. The size
// must be a multiple of three, or the last step reads past the end.
double Area(const std::vector<Vertex>& triangles) {
    double area = 0;
    for (std::size_t k = 0; k < triangles.size(); k += 3) {
        const Vector2 a = triangles[k].position, b = triangles[k + 1].position, c = triangles[k + 2].position;
        area +=
            std::abs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x)) /
            2;
    }
    return area;
}

// Without indices, each three vertices in a row form a triangle, which is the form ClipTriangles
// puts out.
DrawCommand AsList(const std::vector<Vertex>& triangles) {
    DrawCommand command;
    command.vertices = triangles;
    return command;
}

TEST(ClipTrianglesTest, CutsToTheVisibleRectangleWithUvsInStep) {
    const DrawCommand quad = Quad({100, 100}, 400, 400, 0);  // -100 … 300 each way
    std::vector<Vertex> out;
    // The third argument is the picture's larger side in texels, with 0 for no picture.
    ClipTriangles(quad, {0, 0, 200, 200}, 8, out);
    EXPECT_NEAR(Area(out), 200.0 * 200.0, 1e-3);
    for (const Vertex& v : out) {
        // No tolerance here: cut corners must land on or inside the edges, not merely close to
        // them.
        EXPECT_TRUE(v.position.x >= 0 && v.position.x <= 200 && v.position.y >= 0 && v.position.y <= 200);
        // Cutting must keep the uv linear in the position: 0.25 at x = 0 and 0.75 at x = 200.
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 400, 1e-5);
        EXPECT_NEAR(v.uv.y, (v.position.y + 100) / 400, 1e-5);
    }
}

TEST(ClipTrianglesTest, KeepsOnlyWhatLiesOnThePicture) {
    // uvs -1 … 2 across 0 … 300: the picture itself lies between 100 and 200.
    const DrawCommand quad = Quad({150, 150}, 300, 300, 0, {-1, -1, 2, 2});
    std::vector<Vertex> out;
    ClipTriangles(quad, {0, 0, 1000, 1000}, 64, out);
    EXPECT_NEAR(Area(out), 100.0 * 100.0, 1e-2);
    for (const Vertex& v : out) {
        EXPECT_GE(v.position.x, 100 - 1e-3);
        EXPECT_LE(v.position.x, 200 + 1e-3);
        // The uvs must keep strictly to 0 … 1, though the positions above may be off by a rounding
        // error.
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    // Untextured meshes have no picture to keep to.
    out.clear();
    // The same quad and uvs with size 0 keep their full 300 × 300 area.
    ClipTriangles(quad, {0, 0, 1000, 1000}, 0, out);
    EXPECT_NEAR(Area(out), 300.0 * 300.0, 1e-2);
}

TEST(ClipTrianglesTest, SplitsLargeTexturedTrianglesUntilEachFits) {
    // Turned by 10 degrees it spans about 104 … 1176 by 27 … 693, so the window cuts nothing off
    // and only the texture's size can call for a split.
    const DrawCommand quad = Quad({640, 360}, 1000, 500, 10);  // within a 1280 × 720 window
    const PixelBounds window{0, 0, 1280, 720};
    EXPECT_TRUE(FitsAsItIs(quad, window, 64));
    // An assertion that stops the test, since the checks below would say nothing if the mesh
    // already fitted.
    ASSERT_FALSE(FitsAsItIs(quad, window, 4096));
    std::vector<Vertex> out;
    ClipTriangles(quad, window, 4096, out);
    // Splitting neither loses nor doubles area; the tolerance of 1 covers float rounding over 500
    // 000 square pixels.
    EXPECT_NEAR(Area(out), 1000.0 * 500.0, 1);
    // More than six triangles, where the quad began with two.
    EXPECT_GT(out.size(), 6u * 3);
    // Feeding the pieces back shows that none of them would need splitting again.
    EXPECT_TRUE(FitsAsItIs(AsList(out), window, 4096));
}

TEST(ClipTrianglesTest, PiecesMeetCornerToCornerSoNoGapOpens) {
    // Rotated, larger than the window and cut into squares: no corner of a piece may lie
    // inside another piece's edge (SDL rounds each piece's corners on its own).
    const DrawCommand quad = Quad({640, 360}, 1500, 800, 10);
    std::vector<Vertex> out;
    ClipTriangles(quad, {0, 0, 1280, 720}, 1040, out);
    // Too few pieces would leave hardly any inner edges to examine.
    ASSERT_GT(out.size(), 6u * 3);
    // Counts corners that lie within another edge. Every edge is compared with every corner, so
    // the work grows with the square of the output.
    int junctions = 0;
    for (std::size_t t = 0; t < out.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Vector2 a = out[t + e].position, b = out[t + (e + 1) % 3].position;
            const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            for (const Vertex& other : out) {
                const Vector2 p = other.position;
                // A corner shared exactly with either end of the edge is what the pieces should
                // have.
                if (p == a || p == b) continue;
                // How far along the edge the corner lies, in pixels from a. For an edge from (0,
                // 0) to (10, 0) and a corner at (4, 0) this is 4 and the distance off the edge is
                // 0, which counts as a junction. An edge of no length gives NaN for both, which
                // fails the comparisons and is not counted.
                const double along =
                    ((double(p.x) - a.x) * (b.x - a.x) + (double(p.y) - a.y) * (b.y - a.y)) / length;
                const double off =
                    ((double(p.x) - a.x) * (b.y - a.y) - (double(p.y) - a.y) * (b.x - a.x)) / length;
                // The margins at both ends keep corners that differ from a or b only by rounding
                // from counting.
                if (along > 1e-3 && along < length - 1e-3 && std::abs(off) < 1e-3) ++junctions;
            }
        }
    }
    EXPECT_EQ(junctions, 0);
}

TEST(ClipTrianglesTest, MeshesThatFitAreLeftAsTheyAre) {
    const PixelBounds window{0, 0, 320, 180};
    // Turned by 30 degrees, a 50 wide square reaches about 34 pixels from its centre: it stays
    // inside from 100, but passes the left edge from 10.
    EXPECT_TRUE(FitsAsItIs(Quad({100, 100}, 50, 50, 30), window, 2048));
    EXPECT_FALSE(FitsAsItIs(Quad({10, 100}, 50, 50, 30), window, 2048)) << "a corner off the window";
    EXPECT_FALSE(FitsAsItIs(Quad({100, 100}, 50, 50, 0, {-0.1f, 0, 1, 1}), window, 2048)) << "uv before 0";
    EXPECT_TRUE(FitsAsItIs(Quad({100, 100}, 50, 50, 0, {-0.1f, 0, 1, 1}), window, 0)) << "no picture, no uvs";
}

// What SDL 2.26's software rasteriser reads at each corner: the uv times the size,
// truncated, and one less on the triangle's last column or row.
std::array<std::pair<int, int>, 3> SdlTexels(const Vertex* corner, int width, int height) {
    std::array<std::pair<int, int>, 3> texels;
    for (int k = 0; k < 3; ++k) {
        // The cast drops the fraction, so 0.5 of 1040 gives 520 and anything up to the next whole
        // texel reads the same.
        texels[k] = {static_cast<int>(corner[k].uv.x * float(width)),
                     static_cast<int>(corner[k].uv.y * float(height))};
    }
    // Takes the axis as a pointer to member, so that columns and rows go through the same steps
    // independently.
    const auto pull = [&](int std::pair<int, int>::*axis) {
        int low = texels[0].*axis, high = low;
        for (const auto& t : texels) {
            low = std::min(low, t.*axis);
            high = std::max(high, t.*axis);
        }
        // A triangle within a single column or row is left alone. Columns 10, 14, 14 become 10,
        // 13, 13, while 7, 7, 7 stay.
        if (high > low) {
            for (auto& t : texels) t.*axis -= t.*axis == high ? 1 : 0;
        }
    };
    pull(&std::pair<int, int>::first);
    pull(&std::pair<int, int>::second);
    return texels;
}

TEST(CompensateTexelRoundingTest, SdlReadsTheTexelEachCornerLiesOn) {
    constexpr int kWidth = 1040, kHeight = 510;
    std::vector<Vertex> pieces;
    ClipTriangles(Quad({640, 360}, 1500, 800, 10), {0, 0, 1280, 720}, std::max(kWidth, kHeight), pieces);
    // The untouched pieces remain as the reference. They are compared by index, so compensation
    // must keep the number and order of vertices.
    std::vector<Vertex> compensated = pieces;
    CompensateTexelRounding(compensated, kWidth, kHeight);
    int moved = 0;
    for (std::size_t k = 0; k < pieces.size(); k += 3) {
        // Works on whole triangles, because what a corner reads depends on the other two.
        const auto read = SdlTexels(&compensated[k], kWidth, kHeight);
        for (int c = 0; c < 3; ++c) {
            const Vector2 uv = compensated[k + c].uv;
            // Compensation may not push a uv off the picture, even at its border.
            ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
            // The picture's own last texel stays where SDL puts it.
            const int x = std::min(static_cast<int>(pieces[k + c].uv.x * float(kWidth)), kWidth - 1);
            // A uv of exactly 1 would give row 510, one past the last, so it is held to 509.
            const int y = std::min(static_cast<int>(pieces[k + c].uv.y * float(kHeight)), kHeight - 1);
            // Exact everywhere except in the last column, where one texel of difference is
            // accepted; rows follow the same rule.
            EXPECT_LE(std::abs(read[c].first - x), x == kWidth - 1 ? 1 : 0) << "piece " << k / 3;
            EXPECT_LE(std::abs(read[c].second - y), y == kHeight - 1 ? 1 : 0) << "piece " << k / 3;
            moved += !(uv == pieces[k + c].uv);
        }
    }
    // Makes sure that some uv was really adjusted; otherwise the checks above could pass without
    // any compensation.
    EXPECT_GT(moved, 0);
}

TEST(MeshFaultTest, NamesWhatCannotBeDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each fault below is put into a fresh copy of this sound quad, so that only one is present at
    // a time.
    const DrawCommand fine = Quad({50, 50}, 20, 20, 0);
    EXPECT_EQ(MeshFault(fine), std::nullopt);

    DrawCommand command = fine;
    command.vertices[1].position.x = nan;
    EXPECT_EQ(MeshFault(command), "a position or uv is not a finite number");
    command = fine;
    command.vertices[2].uv.y = inf;
    EXPECT_EQ(MeshFault(command), "a position or uv is not a finite number");
    command = fine;
    // With four vertices the valid indices are 0 … 3, so 4 is the first that is out of range.
    command.indices[4] = 4;
    EXPECT_EQ(MeshFault(command), "an index lies past its vertices");
    command = fine;
    // Five indices are left, one triangle and two corners over.
    command.indices.pop_back();
    EXPECT_EQ(MeshFault(command), "its corners do not make whole triangles");
    // With no indices the vertices themselves are taken in threes, and four leave one over.
    command.indices.clear();  // four vertices, no indices
    EXPECT_EQ(MeshFault(command), "its corners do not make whole triangles");
}

}  // namespace
}  // namespace engine
