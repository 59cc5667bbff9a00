/*
 * Checks which parts of the window need redrawing between two draw lists. Damage() runs the whole
 * path: Changed compares the lists, BoundsOf finds the pixels each command covers, and
 * DamagedRegions turns both into a few rectangles within kWindow. The merging rule, AddDamage, is
 * also tested by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace engine {
namespace {

constexpr PixelBounds kWindow{0, 0, 320, 180};

// An entry without a value stands for a command whose extent is not known; entries stay in command
// order, so they can be matched to commands by index.
std::vector<std::optional<PixelBounds>> BoundsOf(const DrawList& list) {
    std::vector<std::optional<PixelBounds>> bounds;
    for (const DrawCommand& command : list.commands()) bounds.push_back(MeshBounds(command));
    return bounds;
}

std::vector<PixelBounds> Sorted(std::vector<PixelBounds> regions) {
    // Only the left edge is compared, so expected regions need distinct left edges for a definite
    // order.
    std::sort(regions.begin(), regions.end(),
              [](const PixelBounds& a, const PixelBounds& b) { return a.left < b.left; });
    return regions;
}

std::vector<PixelBounds> Damage(const DrawList& before, const DrawList& after) {
    return Sorted(DamagedRegions(Changed(before, after), BoundsOf(before), BoundsOf(after), kWindow));
}

DrawList Quads(const std::vector<PixelRect>& rects) {
    DrawList list;
    for (const PixelRect& r : rects) list.AddQuad(r, {1, 0, 0, 1});
    return list;
}

TEST(FrameDamageTest, RectanglesMergeWhereTheyMeetAndPastTheLimitIntoOne) {
    struct Case {
        const char* name;
        std::vector<PixelBounds> added;
        std::vector<PixelBounds> expected;
    };
    // Bounds are left, top, right, bottom. Sharing an edge is enough to merge, as at x = 10 in
    // "touching". In "a bridge joins two" the last rectangle overlaps both others, so three become
    // one.
    const std::vector<Case> cases{
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"a bridge joins two", {{0, 0, 10, 10}, {20, 0, 30, 10}, {8, 2, 22, 4}}, {{0, 0, 30, 10}}},
        {"union meets a third", {{0, 0, 10, 10}, {40, 40, 50, 50}, {5, 5, 45, 42}}, {{0, 0, 50, 50}}},
        {"empty ignored", {{0, 0, 10, 10}, {30, 30, 30, 40}}, {{0, 0, 10, 10}}},
        {"past the limit",
         {{0, 0, 1, 1}, {10, 0, 11, 1}, {20, 0, 21, 1}, {30, 0, 31, 1}, {40, 5, 41, 6}},
         {{0, 0, 41, 6}}},
    };
    for (const Case& c : cases) {
        std::vector<PixelBounds> regions;
        // With a limit of 4, the fifth separate rectangle of the last case collapses all of them
        // into their common bounds.
        for (const PixelBounds& r : c.added) AddDamage(regions, r, 4);
        EXPECT_EQ(Sorted(regions), c.expected) << c.name;
    }
}

TEST(FrameDamageTest, OnlyTheCommandsThatChangedAreDamagedWhereTheyWereAndAre) {
    // Quads are given as x, y, width, height, unlike the bounds: {10, 10, 20, 20} spans 10 … 30.
    const DrawList before = Quads({{0, 0, 320, 180}, {10, 10, 20, 20}, {200, 100, 10, 10}});

    EXPECT_TRUE(Damage(before, before).empty());

    // Moved: its old and new places, a pixel wider each way, merged as they overlap.
    const auto moved = Damage(before, Quads({{0, 0, 320, 180}, {14, 10, 20, 20}, {200, 100, 10, 10}}));
    // The old place, widened, spans 9 … 31 across and the new one 13 … 35, so together 9 … 35.
    EXPECT_EQ(moved, (std::vector<PixelBounds>{{9, 9, 35, 31}}));

    // One added in the middle, one removed at the end: both places, apart.
    const auto changed = Damage(before, Quads({{0, 0, 320, 180}, {10, 10, 20, 20}, {100, 50, 5, 5}}));
    // 100 … 105 widens to 99 … 106, and 200 … 210 to 199 … 211.
    EXPECT_EQ(changed, (std::vector<PixelBounds>{{99, 49, 106, 56}, {199, 99, 211, 111}}));

    // Clipped away: nothing shows, nothing to redraw but where it was.
    DrawList clipped = Quads({{0, 0, 320, 180}, {10, 10, 20, 20}});
    // The clip ends at 5 and the quad starts at 200, so they share no pixel.
    clipped.AddQuad({200, 100, 10, 10}, {1, 0, 0, 1}, nullptr, PixelRect{0, 0, 5, 5});
    EXPECT_EQ(Damage(before, clipped), (std::vector<PixelBounds>{{199, 99, 211, 111}}));

    // The background changed: all of it.
    EXPECT_EQ(Damage(before, Quads({{0, 0, 320, 179}, {10, 10, 20, 20}, {200, 100, 10, 10}})),
              std::vector<PixelBounds>{kWindow});
}

TEST(FrameDamageTest, ACommandOfUnknownExtentDamagesTheWholeWindow) {
    const DrawList before = Quads({{10, 10, 20, 20}});
    DrawList after = Quads({{10, 10, 20, 20}});
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "hello";
    after.Add(text);
    // One missing extent is enough: the unchanged quad does not narrow the result.
    EXPECT_EQ(Damage(before, after), std::vector<PixelBounds>{kWindow});
    EXPECT_FALSE(MeshBounds(text).has_value());
}

}  // namespace
}  // namespace engine
