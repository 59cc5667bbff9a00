// The app's pictures as the app finds them: through the resource folders beside the
// test program (the packaged ones and those the build draws), at the sizes the screens
// are laid out for, decodable by the renderer's picture decoder.
//
// Set VELKIE_PICTURE_PREVIEW to a folder to get every decoded picture there as PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Chooses the alpha check a picture has to pass: no see-through pixel at all, four empty corners,
// or four corners of middling alpha.
enum class Background { Opaque, Transparent, Translucent };

struct ExpectedPicture {
    std::string path;
    int width = 0;
    int height = 0;
    // The default lets the rows for ordinary interface pictures leave the background out.
    Background background = Background::Transparent;
};

// The pictures are named from 1, so the one at index a is number a + 1; the failure messages below
// count on this order.
std::vector<ExpectedPicture> Illustrations() {
    std::vector<ExpectedPicture> pictures;
    for (int number = 1; number <= 23; ++number) {
        pictures.push_back(
            {"Texture2D/illustration/" + std::to_string(number), 1280, 640, Background::Opaque});
    }
    return pictures;
}

// In playing order, so that neighbours in this list are neighbours in the animation.
std::vector<ExpectedPicture> LoadingFrames() {
    std::vector<ExpectedPicture> pictures;
    for (int number = 1; number <= 60; ++number) {
        pictures.push_back(
            {"Texture2D/Loading/" + std::to_string(number), 200, 200, Background::Transparent});
    }
    return pictures;
}

// The 19 single pictures followed by 23 illustrations and 60 loading frames, 102 in all.
std::vector<ExpectedPicture> EveryPicture() {
    std::vector<ExpectedPicture> pictures{
        {"Texture2D/Logo/VelkieLogo", 1200, 500},
        {"Texture2D/Logo/StudioMark", 256, 256},
        {"Texture2D/UI/Panel", 960, 600},
        {"Texture2D/UI/TitleBar", 960, 112},
        {"Texture2D/UI/TitleBarClosable", 960, 112},
        {"Texture2D/UI/ButtonPrimary", 360, 112},
        {"Texture2D/UI/ButtonSecondary", 360, 112},
        {"Texture2D/UI/Close", 96, 96},
        {"Texture2D/UI/DynamicIsland", 760, 128},
        {"Texture2D/UI/IconInfo", 96, 96},
        {"Texture2D/UI/IconWarning", 96, 96},
        {"Texture2D/UI/IconError", 96, 96},
        {"Texture2D/UI/IconNotice", 96, 96},
        {"Texture2D/UI/ProgressTrack", 1200, 40},
        {"Texture2D/UI/ProgressFill", 1200, 40},
        {"Texture2D/UI/ProgressKnob", 72, 72},
        {"Texture2D/UI/WaitSpinner", 160, 160},
        {"Texture2D/UI/WaitDim", 32, 32, Background::Translucent},
        {"Texture2D/UI/WaitCard", 560, 320},
    };
    for (auto group : {Illustrations(), LoadingFrames()})
        pictures.insert(pictures.end(), group.begin(), group.end());
    return pictures;
}

// Velkie's hair and her star clip, as the pictures paint them.
constexpr PixelImage::Pixel kHairLilac{0xC6, 0xA8, 0xEA, 0xFF};
constexpr PixelImage::Pixel kStarGold{0xFF, 0xD6, 0x6E, 0xFF};

// Counts nearly solid pixels whose red, green and blue each lie within the tolerance. For the
// lilac's red, 0xC6 or 198, that means 192 to 204. The bytes are widened to int before
// subtracting, so a negative difference does not wrap.
int CountNear(const PixelImage& image, PixelImage::Pixel color, int tolerance = 6) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] < 250) continue;
        if (std::abs(image.rgba[i] - color.r) <= tolerance &&
            std::abs(image.rgba[i + 1] - color.g) <= tolerance &&
            std::abs(image.rgba[i + 2] - color.b) <= tolerance) {
            ++count;
        }
    }
    return count;
}

/// Mean absolute difference per channel (0 … 255) over every `step`-th pixel.
double MeanDifference(const PixelImage& a, const PixelImage& b, std::size_t step = 1) {
    // A failed EXPECT does not stop the function, so the loop below is bounded by the shorter
    // picture.
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    double total = 0;
    std::size_t samples = 0;
    // With a step of 7, a picture of 1280 * 640 = 819,200 pixels is compared at about 117,000 of
    // them.
    for (std::size_t pixel = 0; pixel * 4 + 3 < std::min(a.rgba.size(), b.rgba.size()); pixel += step) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            total += std::abs(a.rgba[pixel * 4 + channel] - b.rgba[pixel * 4 + channel]);
        }
        // Alpha is one of the four channels. Between two opaque pictures it adds nothing, so a
        // difference of 16 in each colour channel averages to 48 / 4 = 12.
        samples += 4;
    }
    // Pictures without pixels give 0 instead of a division by zero.
    return samples == 0 ? 0 : total / samples;
}

class PicturesTest : public ::testing::Test {
protected:
    PixelImage Decode(const std::string& path) {
        const auto picture = resources.Load<PictureData>(path);
        PixelImage image = DecodePicture(*picture);
        if (const char* preview = std::getenv("VELKIE_PICTURE_PREVIEW")) {
            // The slashes become underscores, so all previews lie in one folder:
            // Texture2D/UI/Close is saved as Texture2D_UI_Close.png.
            std::string name = path;
            std::replace(name.begin(), name.end(), '/', '_');
            fs::create_directories(preview);
            SavePng(image, fs::path(preview) / (name + ".png"));
        }
        return image;
    }

    Resources resources{Platform::ResourceRoots()};
};

TEST_F(PicturesTest, EveryPictureIsFoundAtItsSizeAndDecodes) {
    for (const ExpectedPicture& expected : EveryPicture()) {
        SCOPED_TRACE(expected.path);
        const auto picture = resources.Load<PictureData>(expected.path);
        EXPECT_EQ(picture->format, "svg");
        EXPECT_EQ(picture->width, expected.width);
        EXPECT_EQ(picture->height, expected.height);
        EXPECT_LT(picture->bytes.size(), 40u * 1024) << "pictures are kept small";
        const PixelImage image = Decode(expected.path);
        // A wrong size ends the test here, because the corners below are looked up from the
        // decoded width and height.
        ASSERT_EQ(image.width, expected.width);
        ASSERT_EQ(image.height, expected.height);

        const int right = image.width - 1;
        const int bottom = image.height - 1;
        // The corners stand for the surroundings of the shape, where a background left in by
        // mistake would show.
        const PixelImage::Pixel corners[] = {image.At(0, 0), image.At(right, 0), image.At(0, bottom),
                                             image.At(right, bottom)};
        switch (expected.background) {
            case Background::Opaque: {
                // A loading illustration covers the whole screen: no pixel may let the scene through.
                int seeThrough = 0;
                for (std::size_t i = 3; i < image.rgba.size(); i += 4) seeThrough += image.rgba[i] < 255;
                EXPECT_EQ(seeThrough, 0);
                break;
            }
            case Background::Transparent:
                // Exactly 0, so that whatever lies behind the picture shows unchanged around it.
                for (const auto& corner : corners) EXPECT_EQ(corner.a, 0);
                break;
            case Background::Translucent:
                for (const auto& corner : corners) {
                    // Alpha from 91 to 179 passes, roughly 36 to 70 percent: dimmed, but what lies
                    // behind can still be seen.
                    EXPECT_GT(corner.a, 90);
                    EXPECT_LT(corner.a, 180);
                }
                break;
        }
    }
}

TEST_F(PicturesTest, VelkieWithHerStarIsInEveryIllustrationTheLogoAndTheLoadingFrames) {
    struct Case {
        std::string path;
        int hair;  // fewest pixels of her hair colour
        int star;  // fewest pixels of her star's gold
    };
    std::vector<Case> cases{{"Texture2D/Logo/VelkieLogo", 8000, 1500}};
    // The minimum follows her share of the picture: 2000 of an illustration's 819,200 pixels is
    // about a quarter of a percent, while 1500 of a loading frame's 40,000 is nearly 4 percent.
    for (const auto& picture : Illustrations()) cases.push_back({picture.path, 2000, 250});
    for (const auto& picture : LoadingFrames()) cases.push_back({picture.path, 1500, 250});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        const PixelImage image = Decode(test.path);
        EXPECT_GE(CountNear(image, kHairLilac), test.hair);
        EXPECT_GE(CountNear(image, kStarGold), test.star);
    }
}

TEST_F(PicturesTest, NoTwoIllustrationsAreAlike) {
    std::vector<PixelImage> images;
    // Each picture is decoded once and kept, since the loops below compare 23 * 22 / 2 = 253
    // pairs.
    for (const auto& picture : Illustrations()) images.push_back(Decode(picture.path));
    for (std::size_t a = 0; a < images.size(); ++a) {
        for (std::size_t b = a + 1; b < images.size(); ++b) {
            EXPECT_GT(MeanDifference(images[a], images[b], 7), 12.0)
                << "illustrations " << a + 1 << " and " << b + 1 << " look the same";
        }
    }
}

TEST_F(PicturesTest, LoadingFramesMoveEveryFrameAndLoopWithoutAJump) {
    std::vector<PixelImage> frames;
    for (const auto& picture : LoadingFrames()) frames.push_back(Decode(picture.path));
    std::vector<double> steps;
    // Sixty frames give 59 steps; the one from the last frame back to the first is measured apart,
    // as wrap.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        steps.push_back(MeanDifference(frames[i], frames[i + 1]));
        EXPECT_GT(steps.back(), 0.2) << "frames " << i + 1 << " and " << i + 2 << " do not move";
    }
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    // Of 59 sorted steps, index 29 is the true middle. A median keeps a few unusually large or
    // small steps from shifting the bounds below.
    const double median = sorted[sorted.size() / 2];
    const double wrap = MeanDifference(frames.back(), frames.front());
    // GifPlay shows 60 and then 1 again: that step must look like any other.
    EXPECT_LE(wrap, 2 * median);
    // Together with the line above, a median of 3 allows a wrap from 1.5 to 6. This lower bound
    // catches a last frame that merely repeats the first, which would make the loop pause.
    EXPECT_GE(wrap, 0.5 * median);
    // Halfway through she is at the top of her bounce, well away from where she started.
    EXPECT_GT(MeanDifference(frames[0], frames[30]), 4 * median);
}

}  // namespace
}  // namespace engine
