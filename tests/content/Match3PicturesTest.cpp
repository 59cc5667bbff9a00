// The match-3 game's pictures as the app finds them: at the sizes the game lays them out for,
// decodable, six fruits that differ in colour, and Velkie's faces whole inside their cards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"

namespace engine {
namespace {

class Match3PicturesTest : public ::testing::Test {
protected:
    // Goes from resource path to RGBA bytes, row by row from the top, four for each pixel; the
    // tests below index into them directly.
    PixelImage Decode(const std::string& path) { return DecodePicture(*resources.Load<PictureData>(path)); }

    Resources resources{Platform::ResourceRoots()};
};

TEST_F(Match3PicturesTest, EveryPictureIsFoundAtItsSizeAndDecodes) {
    struct Expected {
        std::string path;
        int width, height;
    };
    std::vector<Expected> pictures = {
        {"Texture2D/MiniGame/XiaoXiaoLe/IceTile", 128, 128},
        {"Texture2D/MiniGame/XiaoXiaoLe/BoardFrame", 864, 1088},
        {"Texture2D/MiniGame/XiaoXiaoLe/Backdrop", 1920, 1080},
        {"Texture2D/MiniGame/XiaoXiaoLe/ScoreSpark", 96, 96},
        {"Texture2D/MiniGame/XiaoXiaoLe/ModePanel", 1000, 640},
        {"Texture2D/MiniGame/XiaoXiaoLe/ModeEndless", 400, 200},
        {"Texture2D/MiniGame/XiaoXiaoLe/ModeTimed", 400, 200},
        {"Texture2D/MiniGame/XiaoXiaoLe/ScorePanel", 560, 240},
    };
    // The numbering differs by group: fruits count from 0 to 5, bursts from 1 to 6 and the medium
    // pictures from 1 to 5. With the eight above that makes 25 pictures.
    for (int kind = 0; kind < 6; ++kind)
        pictures.push_back({"Texture2D/MiniGame/XiaoXiaoLe/Fruit" + std::to_string(kind), 128, 128});
    for (int frame = 1; frame <= 6; ++frame)
        pictures.push_back({"Texture2D/MiniGame/XiaoXiaoLe/Burst" + std::to_string(frame), 192, 192});
    for (int n = 1; n <= 5; ++n)
        pictures.push_back({"Texture2D/Velkie/Medium/medium" + std::to_string(n), 540, 720});
    for (const Expected& expected : pictures) {
        SCOPED_TRACE(expected.path);
        const auto picture = resources.Load<PictureData>(expected.path);
        EXPECT_EQ(picture->width, expected.width);
        EXPECT_EQ(picture->height, expected.height);
        // Limits the stored picture to 65,536 bytes, not the decoded pixels.
        EXPECT_LT(picture->bytes.size(), 64u * 1024);
        EXPECT_EQ(Decode(expected.path).width, expected.width);
    }
}

TEST_F(Match3PicturesTest, TheSixFruitsDifferInColour) {
    struct Mean {
        double r = 0, g = 0, b = 0;
    };
    std::vector<Mean> means;
    for (int kind = 0; kind < 6; ++kind) {
        const PixelImage image = Decode("Texture2D/MiniGame/XiaoXiaoLe/Fruit" + std::to_string(kind));
        Mean mean;
        int count = 0;
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            // Leaves out the empty surroundings and the soft edges, whose colours would pull the
            // means of different fruits together.
            if (image.rgba[i + 3] < 250) continue;
            mean.r += image.rgba[i], mean.g += image.rgba[i + 1], mean.b += image.rgba[i + 2];
            ++count;
        }
        // Stops the test before the division below could meet a zero count. A picture has 128 *
        // 128 = 16,384 pixels, so about an eighth must be solid.
        ASSERT_GT(count, 2000) << "fruit " << kind << " is mostly see-through";
        means.push_back({mean.r / count, mean.g / count, mean.b / count});
    }
    for (int a = 0; a < 6; ++a) {
        // Starting after a compares each pair once, 15 in all, and no fruit with itself.
        for (int b = a + 1; b < 6; ++b) {
            // The straight-line distance between two mean colours. Means of 200, 60, 60 and 210,
            // 75, 60 are about 18 apart, which is too close.
            const double distance =
                std::hypot(means[a].r - means[b].r, means[a].g - means[b].g, means[a].b - means[b].b);
            EXPECT_GT(distance, 20) << "fruits " << a << " and " << b << " look alike";
        }
    }
}

TEST_F(Match3PicturesTest, VelkiesFacesStayInsideTheirCards) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const PixelImage image = Decode("Texture2D/Velkie/Medium/medium" + std::to_string(n));
        // The card starts 8 px in; nothing of her may reach the picture's sides or top.
        int outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Skips the inside, which leaves a strip 4 px wide at the left, right and top.
                // There is no limit on y from below, so she may run out at the bottom edge.
                if (x >= 4 && x < image.width - 4 && y >= 4) continue;
                // Even the faintest alpha counts. The index is row times width plus column, times
                // 4, plus 3 for alpha: x = 2, y = 1 at width 540 gives 2171. The cast makes the
                // product a std::size_t.
                outside += image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 0;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace engine
