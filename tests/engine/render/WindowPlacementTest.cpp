/*
 * Checks the placement of the first window against a table of desktops: the asked size is kept if
 * it fits, otherwise shrunk in proportion, and the result is centred in the usable area.
 */
#include <gtest/gtest.h>

#include "engine/render/WindowPlacement.h"

namespace engine {
namespace {

struct PlacementCase {
    const char* what;
    int width, height;
    DesktopArea usable;
    DesktopArea expected;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, TheFirstWindowFitsTheUsableAreaInItsOwnShape) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceWindow(c.width, c.height, c.usable), c.expected) << c.what;
}

// In the panel case height is the limit: 1280 × 688 / 720 gives a width of 1223, and the 57 spare
// pixels leave 28 on the left. An area of zero size keeps the asked size at the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{
            "room to spare: as asked, centred", 1280, 720, {0, 0, 1920, 1080}, {320, 180, 1280, 720}},
        PlacementCase{"a narrower screen shrinks it in its own shape",
                      1280,
                      720,
                      {0, 0, 1024, 768},
                      {0, 96, 1024, 576}},
        PlacementCase{"a panel takes height", 1280, 720, {0, 32, 1280, 688}, {28, 32, 1223, 688}},
        PlacementCase{"exactly the size", 800, 450, {0, 0, 800, 450}, {0, 0, 800, 450}},
        PlacementCase{
            "a second display to the right", 1280, 720, {1920, 0, 1024, 768}, {1920, 96, 1024, 576}},
        PlacementCase{"the display cannot say", 1280, 720, {0, 0, 0, 0}, {0, 0, 1280, 720}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace engine
