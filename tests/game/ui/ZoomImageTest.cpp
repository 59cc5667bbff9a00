/*
 * Each test puts an Image and a ZoomImage on one UI element, steps the harness and reads the
 * object's AspectRatioFitter. The expected ratio is the width of the sprite's whole picture
 * divided by its height, and the fitter then derives the element's width from its height. A sprite
 * is set between steps, because its effect is read only after a frame has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "game/ui/ZoomImage.h"
#include "tests/engine/ui/UiTestScene.h"

namespace OBJScripts {
namespace {

using engine::AspectRatioFitter;
using engine::uitest::UiScene;

// Only the format and the size are filled in; no pixels are supplied, and the tests compare
// nothing but dimensions.
std::shared_ptr<const engine::PictureData> Picture(int width, int height) {
    auto picture = std::make_shared<engine::PictureData>();
    picture->format = "png";
    picture->width = width;
    picture->height = height;
    return picture;
}

TEST(ZoomImageTest, WidthFollowsTheHeightAtThePicturesRatio) {
    UiScene ui;
    engine::GameObject& object = ui.Element("Photo", {0, 0}, {50, 100});
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(Picture(300, 150));
    object.AddComponent<ZoomImage>();
    ui.harness.Step();

    auto* fitter = object.GetComponent<AspectRatioFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->aspectMode(), AspectRatioFitter::AspectMode::HeightControlsWidth);
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 2);
    // The element starts 50 wide and 100 high; 300 / 150 gives 2, so the width becomes 100 * 2 =
    // 200.
    EXPECT_NEAR(engine::RectOf(object).rect().width, 200, 1e-3);

    // Another picture: the ratio follows in the next frame.
    image.SetSprite(Picture(100, 400));
    ui.harness.Step();
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 0.25f);
    // The ratio is checked after one step and the width after a second: 100 * 0.25 = 25.
    ui.harness.Step();
    EXPECT_NEAR(engine::RectOf(object).rect().width, 25, 1e-3);
}

TEST(ZoomImageTest, RatioComesFromTheWholeTextureNotTheRegionShown) {
    UiScene ui;
    engine::GameObject& object = ui.Element("Photo", {0, 0}, {50, 100});
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(Picture(300, 150));
    // The region alone would give 10 / 100 = 0.1, so a result of 2 can only come from the whole
    // picture.
    image.SetSpriteRect(engine::PixelRect{0, 0, 10, 100});
    object.AddComponent<ZoomImage>();
    ui.harness.Step();
    EXPECT_FLOAT_EQ(object.GetComponent<AspectRatioFitter>()->aspectRatio(), 2);
}

TEST(ZoomImageTest, WithoutAPictureTheRatioStaysAndTheObjectsFitterIsUsed) {
    UiScene ui;
    engine::GameObject& object = ui.Element("Photo", {0, 0}, {50, 100});
    engine::Image& image = object.AddComponent<engine::Image>();
    // Added before ZoomImage, so the count of one below shows that this fitter was taken over and
    // no second one was added.
    AspectRatioFitter& fitter = object.AddComponent<AspectRatioFitter>();
    fitter.SetAspectRatio(1.5f);
    object.AddComponent<ZoomImage>();
    ui.harness.Step(2);

    EXPECT_EQ(object.GetComponents<AspectRatioFitter>().size(), 1u);
    EXPECT_EQ(fitter.aspectMode(), AspectRatioFitter::AspectMode::HeightControlsWidth);
    EXPECT_FLOAT_EQ(fitter.aspectRatio(), 1.5f);

    // A picture arriving later sets it; taking it away again leaves the last ratio.
    image.SetSprite(Picture(120, 40));
    ui.harness.Step();
    EXPECT_FLOAT_EQ(fitter.aspectRatio(), 3);
    image.SetSprite(nullptr);
    ui.harness.Step();
    EXPECT_FLOAT_EQ(fitter.aspectRatio(), 3);
}

}  // namespace
}  // namespace OBJScripts
