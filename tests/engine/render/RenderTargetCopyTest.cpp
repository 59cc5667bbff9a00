// A picture copied through a render target keeps every pixel, transparency included, at its size.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTargetCopy.h"

namespace engine {
namespace {

// The copy is compared with the decoded PNG, not with the image it was made from, so changes made
// by encoding do not count against the copy.
TEST(RenderTargetCopyTest, ACopyHasThePicturesSizeAndPixels) {
    PixelImage image{5, 3, {}};
    for (int i = 0; i < 15; ++i) {
        // Steps of 17 keep 15 values in a byte: the last pixel, (4, 2), has i = 14 and so 238 red
        // and 255 - 238 = 17 green.
        const auto v = static_cast<std::uint8_t>(i * 17);
        image.rgba.insert(image.rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 40, 255});
    }
    image.rgba[3] = 0;  // one transparent pixel, colour kept as the encoder keeps it
    PictureData png;
    png.bytes = EncodePng(image);
    png.format = "png";
    const PixelImage copy = CopyThroughRenderTarget(png);
    EXPECT_EQ(copy.width, 5);
    EXPECT_EQ(copy.height, 3);
    const PixelImage decoded = DecodePicture(png);
    EXPECT_EQ(copy.rgba, decoded.rgba);
    EXPECT_EQ(copy.At(4, 2), (PixelImage::Pixel{238, 17, 40, 255}));
    EXPECT_EQ(copy.At(0, 0).a, 0);
}

// Width and height of the picture data are left unset, so 8 by 6 has to come from the document
// itself. Broken bytes must end in an exception, not in an empty image.
TEST(RenderTargetCopyTest, AnSvgIsCopiedAtItsOwnSizeAndBrokenBytesAreRefused) {
    PictureData svg;
    svg.format = "svg";
    svg.bytes =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="#ff0000"/></svg>)";
    const PixelImage copy = CopyThroughRenderTarget(svg);
    EXPECT_EQ(copy.width, 8);
    EXPECT_EQ(copy.height, 6);
    EXPECT_EQ(copy.At(3, 3), (PixelImage::Pixel{255, 0, 0, 255}));
    PictureData broken;
    broken.format = "png";
    broken.bytes = "not a picture";
    EXPECT_THROW(CopyThroughRenderTarget(broken), EngineError);
}

}  // namespace
}  // namespace engine
