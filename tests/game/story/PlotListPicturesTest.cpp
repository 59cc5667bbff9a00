// The plot list's pictures as the app finds them, at the sizes its templates are laid out for.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"
#include "game/story/PlotListArt.h"

namespace ScenesScripts::GalPlot {
namespace {

TEST(PlotListPicturesTest, EachPictureIsFoundAtItsLayoutSizeAndDecodesWithSeeThroughCorners) {
    engine::Resources resources(engine::Platform::ResourceRoots());
    struct Case {
        std::string_view path;
        engine::Vector2 size;
    };
    for (const Case& c : {Case{PlotListArt::ItemFrame, PlotListArt::ItemSize},
                          Case{PlotListArt::InfoPanel, PlotListArt::PanelSize},
                          Case{PlotListArt::PictureFrame, PlotListArt::PictureFrameSize},
                          Case{PlotListArt::LockMark, PlotListArt::LockSize}}) {
        SCOPED_TRACE(std::string(c.path));
        const auto picture = resources.Load<engine::PictureData>(c.path);
        EXPECT_EQ(picture->width, static_cast<int>(c.size.x));
        EXPECT_EQ(picture->height, static_cast<int>(c.size.y));
        const engine::PixelImage image = engine::DecodePicture(*picture);
        ASSERT_EQ(image.width, picture->width);
        // Rounded pieces: the corners let the scene show through.
        EXPECT_LT(image.At(0, 0).a, 16);
        EXPECT_LT(image.At(image.width - 1, image.height - 1).a, 16);
        // And the middle is drawn.
        EXPECT_GT(image.At(image.width / 2, image.height / 2).a, 200);
    }
}

}  // namespace
}  // namespace ScenesScripts::GalPlot
