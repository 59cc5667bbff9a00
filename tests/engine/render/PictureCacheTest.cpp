#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

using Pixel = PixelImage::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kMagenta{255, 0, 255, 255};
// A copy must have been made this many frames after a zoom stops (see PictureTextures).
constexpr int kSettlingFrames = 3;

std::shared_ptr<const PictureData> Png(int width, int height, const std::function<Pixel(int, int)>& paint) {
    PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = paint(x, y);
            image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto picture = std::make_shared<PictureData>();
    picture->bytes = EncodePng(image);
    picture->format = "png";
    picture->width = width;
    picture->height = height;
    return picture;
}

std::shared_ptr<const PictureData> Solid(Pixel colour) {
    return Png(20, 20, [colour](int, int) { return colour; });
}

std::shared_ptr<const PictureData> TwoHalvesSvg() {
    Resources resources({std::filesystem::path(VELKIE_SOURCE_DIR) / "tests/engine/render/fixtures"});
    return resources.Load<PictureData>("two-halves");  // 40 × 20: yellow | magenta
}

bool Near(const Pixel& a, const Pixel& b) {
    const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

RendererOptions WithBudget(std::size_t bytes) {
    RendererOptions options = render_testing::Offscreen();
    options.pictureCacheBytes = bytes;
    return options;
}

bool DrawOne(Renderer& renderer, const std::shared_ptr<const PictureData>& picture, const PixelRect& where) {
    DrawList list;
    list.AddQuad(where, Color::White(), picture);
    return renderer.Draw(std::move(list));
}

// A 20 × 20 picture drawn at its own size holds a texture of 1 600 bytes (and no decoded pixels
// while its size has not changed).
constexpr std::size_t kUnit = 20 * 20 * 4;

TEST(PictureCacheTest, TheLeastRecentlyDrawnGoFirstAndTheBudgetHolds) {
    Renderer renderer(WithBudget(2 * kUnit));
    const auto a = Solid(kRed), b = Solid(kBlue), c = Solid(kYellow);
    const auto draw = [&](const std::shared_ptr<const PictureData>& picture) {
        DrawOne(renderer, picture, {10, 10, 20, 20});
        EXPECT_LE(renderer.statistics().pictureBytes, 2 * kUnit);
        return renderer.statistics().pictureDecodes;
    };
    EXPECT_EQ(draw(a), 1u);
    EXPECT_EQ(draw(b), 2u);
    EXPECT_EQ(draw(a), 2u);  // a is now more recent than b, though made first
    EXPECT_EQ(draw(c), 3u);  // evicts b
    EXPECT_EQ(draw(a), 3u);
    EXPECT_TRUE(Near(renderer.ReadPixels().At(20, 20), kRed));
    EXPECT_EQ(draw(b), 4u);
    EXPECT_TRUE(Near(renderer.ReadPixels().At(20, 20), kBlue));
}

TEST(PictureCacheTest, WhatOneFrameDrawsStaysWhateverTheBudget) {
    Renderer renderer(WithBudget(1));
    const auto a = Solid(kRed), b = Solid(kBlue);
    for (float x : {0.0f, 1.0f, 2.0f}) {
        DrawList list;
        list.AddQuad({x, 0, 20, 20}, Color::White(), a);
        list.AddQuad({x + 40, 0, 20, 20}, Color::White(), b);
        ASSERT_TRUE(renderer.Draw(std::move(list)));
        const PixelImage image = renderer.ReadPixels();
        EXPECT_TRUE(Near(image.At(10, 10), kRed));
        EXPECT_TRUE(Near(image.At(50, 10), kBlue));
    }
    // Their textures stay; the decoded pixels went once a frame did not need them.
    EXPECT_EQ(renderer.statistics().pictureDecodes, 2u);
    EXPECT_EQ(renderer.statistics().pictureBytes, 2 * kUnit);
}

TEST(PictureCacheTest, AZoomDrawsTheNearestCopyAndASettledSizeGetsASharpOne) {
    Renderer renderer(render_testing::Offscreen());
    const auto picture = Png(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    const auto frame = [&](float width) { return DrawOne(renderer, picture, {10, 10, width, width / 2}); };
    const auto halvesShow = [&](float width) {
        const PixelImage image = renderer.ReadPixels();
        return Near(image.At(10 + static_cast<int>(width / 4), 10 + static_cast<int>(width / 4)), kRed) &&
               Near(image.At(10 + static_cast<int>(width * 3 / 4), 10 + static_cast<int>(width / 4)), kBlue);
    };

    ASSERT_TRUE(frame(80));  // a first draw is made at its size at once
    EXPECT_EQ(renderer.statistics().prescaledPictures, 1u);
    for (float width = 84; width <= 120; width += 4) {
        ASSERT_TRUE(frame(width));
        EXPECT_TRUE(halvesShow(width)) << width;
    }
    EXPECT_EQ(renderer.statistics().prescaledPictures, 1u) << "a copy was made in the middle of the zoom";

    // The zoom has stopped: the same frame is drawn again until its copy is made, then skipped.
    int redrawn = 0;
    while (frame(120) && redrawn < 10) ++redrawn;
    EXPECT_EQ(redrawn, kSettlingFrames - 1);
    EXPECT_EQ(renderer.statistics().prescaledPictures, 2u);
    EXPECT_TRUE(halvesShow(120));

    ASSERT_TRUE(frame(80));  // back to a size it has a copy of
    EXPECT_EQ(renderer.statistics().prescaledPictures, 2u);
    // Decoded for its first draw, and again (once) when its size first changed.
    EXPECT_EQ(renderer.statistics().pictureDecodes, 2u);
}

// A row of the SVG drawn at `width` by a renderer that shows it at that size at once.
std::vector<Pixel> DirectRow(float width) {
    Renderer renderer(render_testing::Offscreen());
    DrawOne(renderer, TwoHalvesSvg(), {0, 0, width, width / 2});
    const PixelImage image = renderer.ReadPixels();
    std::vector<Pixel> row;
    for (int x = 0; x < static_cast<int>(width); ++x) row.push_back(image.At(x, 5));
    return row;
}

TEST(PictureCacheTest, AnSvgIsRasterisedOnceAndLooksTheSameAtEverySizeItSettlesAt) {
    const std::vector<float> widths{60, 90, 160, 60, 90};
    std::vector<std::vector<Pixel>> direct;
    for (float width : widths) direct.push_back(DirectRow(width));

    Renderer renderer(render_testing::Offscreen());
    const auto svg = TwoHalvesSvg();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const float width = widths[i];
        for (int frame = 0; frame < kSettlingFrames + 1; ++frame)
            DrawOne(renderer, svg, {0, 0, width, width / 2});
        const PixelImage image = renderer.ReadPixels();
        EXPECT_TRUE(Near(image.At(static_cast<int>(width / 4), 5), kYellow)) << width;
        EXPECT_TRUE(Near(image.At(static_cast<int>(width * 3 / 4), 5), kMagenta)) << width;
        for (int x = 0; x < static_cast<int>(width); ++x) {
            ASSERT_EQ(image.At(x, 5), direct[i][x]) << "settled at " << width << ", x " << x;
        }
    }
    EXPECT_EQ(renderer.statistics().pictureDecodes, 2u);  // its first draw, its first zoom
    EXPECT_EQ(renderer.statistics().prescaledPictures, 3u);
}

// A picture that keeps its size holds only its texture; once zoomed, it holds its decoded pixels
// too, so that every size it settles at later is made without decoding it again.
TEST(PictureCacheTest, DecodedPixelsAreKeptOnlyForPicturesThatChangeSize) {
    Renderer renderer(render_testing::Offscreen());
    const auto svg = TwoHalvesSvg();
    const std::size_t copyBytes = 80 * 40 * 4;
    for (int i = 0; i < 3; ++i) DrawOne(renderer, svg, {static_cast<float>(i), 0, 80, 40});
    EXPECT_EQ(renderer.statistics().pictureBytes, copyBytes);
    EXPECT_EQ(renderer.statistics().pictureDecodes, 1u);

    const auto zoom = [&](float from, float to) {
        for (float width = from; width != to; width += from < to ? 4 : -4) {
            DrawOne(renderer, svg, {0, 0, width, width / 2});
        }
        for (int i = 0; i < kSettlingFrames; ++i) DrawOne(renderer, svg, {0, 0, to, to / 2});
    };
    zoom(84, 120);
    EXPECT_EQ(renderer.statistics().pictureDecodes, 2u);
    EXPECT_EQ(renderer.statistics().prescaledPictures, 2u);
    EXPECT_GT(renderer.statistics().pictureBytes, copyBytes + 120 * 60 * 4);  // and the decoded pixels
    zoom(116, 60);
    EXPECT_EQ(renderer.statistics().pictureDecodes, 2u);
    EXPECT_EQ(renderer.statistics().prescaledPictures, 3u);
    const PixelImage image = renderer.ReadPixels();
    EXPECT_TRUE(Near(image.At(15, 5), kYellow));
    EXPECT_TRUE(Near(image.At(45, 5), kMagenta));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Text in a popup that scales in: a run at another size stands in while its size changes,
// and the size it settles at is rasterised.
TEST(TextRunSettlingTest, AScalingTextIsRasterisedOnceItsSizeHolds) {
    Renderer renderer(render_testing::Offscreen());
    const auto frame = [&](float size) {
        DrawList list;
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "中文测试";
        text.origin = {10, 20};
        text.fontSize = size;
        list.Add(std::move(text));
        return renderer.Draw(std::move(list));
    };
    const auto litWidth = [&] {
        const PixelImage image = renderer.ReadPixels();
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x) {
            for (int y = 0; y < image.height; ++y) {
                if (image.At(x, y).r > 100) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        return last - first;
    };
    ASSERT_TRUE(frame(20));
    const int width20 = litWidth();
    for (float size : {22.0f, 25.0f, 28.0f, 31.0f, 34.0f}) ASSERT_TRUE(frame(size));
    EXPECT_EQ(renderer.statistics().textRunsRasterised, 1u);
    EXPECT_NEAR(litWidth(), width20 * 34 / 20, 6) << "the stand-in is drawn at the asked size";

    int redrawn = 0;
    while (frame(34) && redrawn < 10) ++redrawn;
    EXPECT_EQ(redrawn, kSettlingFrames - 1);
    EXPECT_EQ(renderer.statistics().textRunsRasterised, 2u);
    EXPECT_NEAR(litWidth(), width20 * 34 / 20, 6);
}

// The same text at two sizes in every frame is two steady sizes, not one that keeps changing:
// the still screen stops being drawn.
TEST(TextRunSettlingTest, TheSameTextAtTwoSizesSettles) {
    Renderer renderer(render_testing::Offscreen());
    const auto frame = [&] {
        DrawList list;
        for (float size : {20.0f, 30.0f}) {
            DrawCommand text;
            text.kind = DrawCommand::Kind::Text;
            text.text = "标题";
            text.origin = {10, size * 2};
            text.fontSize = size;
            list.Add(std::move(text));
        }
        return renderer.Draw(std::move(list));
    };
    int drawn = 0;
    for (int i = 0; i < 10; ++i) drawn += frame();
    EXPECT_LE(drawn, kSettlingFrames);
    EXPECT_EQ(renderer.statistics().textRunsRasterised, 2u);
}

}  // namespace
}  // namespace engine
