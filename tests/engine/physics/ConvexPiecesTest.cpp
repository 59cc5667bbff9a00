/*
 * Checks how an outline is cut into convex polygons. One parameterised test runs over a table of
 * outlines and tests each piece for its turning direction and corner count, then compares the
 * summed area with the outline's. Separate tests cover outlines without area and one that crosses
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexPieces.h"

namespace engine {
namespace {

// Takes the cross product at each three neighbouring corners, wrapping round at the end: (0,0),
// (1,0), (1,1) gives 1, the same corners backwards −1. The small tolerance lets corners on one
// line pass.
bool IsConvexCounterclockwise(const std::vector<Vector2>& piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-6f) return false;
    }
    return true;
}

struct OutlineCase {
    const char* name;
    std::vector<Vector2> outline;
    std::size_t mostPieces;
};

class ConvexPiecesTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexPiecesTest, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    const auto& outline = GetParam().outline;
    const auto pieces = ConvexPieces(outline);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), GetParam().mostPieces);
    float area = 0;
    for (const auto& piece : pieces) {
        EXPECT_TRUE(IsConvexCounterclockwise(piece));
        EXPECT_LE(piece.size(), 8u);
        area += SignedDoubleArea(piece);
    }
    // The outline may run clockwise, as ClockwiseL does, while its pieces do not; hence the
    // absolute value on one side only.
    EXPECT_NEAR(area, std::fabs(SignedDoubleArea(outline)), 1e-3);
}

std::vector<Vector2> Star() {
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Corners alternate between radius 2.5 and 1, 36 degrees apart. The line between two tips
        // passes the centre at about 2.02, so the five inner corners are notches.
        const float radius = i % 2 ? 1.0f : 2.5f, angle = i * Mathf::Pi / 5;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return star;
}

// A 16-corner circle: convex but past Box2D's eight corners per polygon.
std::vector<Vector2> Circle() {
    std::vector<Vector2> circle;
    for (int i = 0; i < 16; ++i) circle.push_back({std::cos(i * Mathf::Pi / 8), std::sin(i * Mathf::Pi / 8)});
    return circle;
}

// One cut through the circle makes 18 corners in all, more than two pieces of eight can hold, so
// three is the least possible.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPiecesTest,
    ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                      OutlineCase{"ClockwiseL", {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}}, 2},
                      OutlineCase{"RepeatedAndCollinearPoints",
                                  {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                                  1},
                      OutlineCase{"Star", Star(), 8}, OutlineCase{"SixteenCornerCircle", Circle(), 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexPieces, TooFewDistinctPointsGiveNothing) {
    EXPECT_TRUE(ConvexPieces({}).empty());
    EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}}).empty());
    // Three distinct points, but on one line, so they enclose nothing.
    EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 0}, {2, 0}, {1, 0}}).empty());
}

TEST(ConvexPieces, ASelfCrossingOutlineStillGivesConvexPieces) {
    // A bow tie: the outline crosses itself at the origin.
    const auto pieces = ConvexPieces({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});
    // The two lobes wind opposite ways and their signed areas cancel to 0, so an area check would
    // say nothing here.
    for (const auto& piece : pieces) EXPECT_TRUE(IsConvexCounterclockwise(piece));
}

}  // namespace
}  // namespace engine
