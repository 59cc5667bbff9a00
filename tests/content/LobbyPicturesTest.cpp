// The lobby's pictures as the app finds them through its resource folders: at the sizes the
// lobby lays them out for, small, decodable, and her blink lying on her face.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"

namespace engine {
namespace {

class LobbyPicturesTest : public ::testing::Test {
protected:
    // Loads a picture by its resource path, which has no file extension, and decodes it to RGBA
    // with four bytes for each pixel.
    PixelImage Decode(const std::string& path) { return DecodePicture(*resources.Load<PictureData>(path)); }

    Resources resources{Platform::ResourceRoots()};
};

TEST_F(LobbyPicturesTest, EveryPictureIsFoundAtItsSizeSmallAndDecodes) {
    // Only the room is marked opaque; the other pictures must have some see-through pixels.
    const struct {
        std::string path;
        int width, height;
        bool opaque;
    } pictures[] = {
        {"Texture2D/Lobby/Room", 2560, 1080, true},
        {"Texture2D/Lobby/PlotPanel", 1760, 660, false},
        {"Texture2D/Lobby/GamePanel", 1536, 560, false},
        {"Texture2D/Lobby/Velkie", 360, 580, false},
        {"Texture2D/Lobby/VelkieBlink", 360, 580, false},
        {"Texture2D/Lobby/TopBar", 1000, 120, false},
        {"Texture2D/Lobby/Avatar", 104, 104, false},
        {"Texture2D/Lobby/Coin", 64, 64, false},
        {"Texture2D/Lobby/Heart", 64, 64, false},
        {"Texture2D/Lobby/ButtonStory", 140, 140, false},
        {"Texture2D/Lobby/ButtonGames", 140, 140, false},
        {"Texture2D/Lobby/ButtonChat", 140, 140, false},
        {"Texture2D/Lobby/ButtonPet", 140, 140, false},
        {"Texture2D/Lobby/ButtonSettings", 112, 112, false},
        {"Texture2D/Lobby/ArrowLeft", 112, 112, false},
        {"Texture2D/Lobby/ArrowRight", 112, 112, false},
        {"Texture2D/Lobby/Game/FocusClock", 240, 240, false},
        {"Texture2D/Lobby/Game/XiaoXiaoLe", 240, 240, false},
        {"Texture2D/Lobby/Game/DuiGaoGao", 240, 240, false},
        {"Texture2D/Lobby/Game/MusicGame", 240, 240, false},
        {"Texture2D/Lobby/Game/Jump", 240, 240, false},
    };
    for (const auto& expected : pictures) {
        SCOPED_TRACE(expected.path);
        const auto picture = resources.Load<PictureData>(expected.path);
        EXPECT_EQ(picture->width, expected.width);
        EXPECT_EQ(picture->height, expected.height);
        // The limit of 40,960 bytes is for the picture as stored. Decoded, the room alone takes
        // 2560 * 1080 * 4 = 11,059,200 bytes.
        EXPECT_LT(picture->bytes.size(), 40u * 1024);
        const PixelImage image = Decode(expected.path);
        ASSERT_EQ(image.width, expected.width);
        int seeThrough = 0;
        // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on; the comparison adds 1 for
        // each pixel that is not fully solid.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) seeThrough += image.rgba[i] < 255;
        if (expected.opaque)
            EXPECT_EQ(seeThrough, 0);
        else
            EXPECT_GT(seeThrough, 0);
    }
}

TEST_F(LobbyPicturesTest, TheEyelidsLieOnHerFaceOverHerEyes) {
    const PixelImage figure = Decode("Texture2D/Lobby/Velkie");
    const PixelImage blink = Decode("Texture2D/Lobby/VelkieBlink");
    // The loop below uses one index for both pictures, so it may only run when they are equally
    // large.
    ASSERT_EQ(figure.rgba.size(), blink.rgba.size());
    int lid = 0;
    int offFigure = 0;
    int overDarkEye = 0;
    for (std::size_t i = 0; i + 3 < blink.rgba.size(); i += 4) {
        // Only nearly solid pixels count as lid; the soft edges are blends and would blur the
        // counts.
        if (blink.rgba[i + 3] < 250) continue;
        ++lid;
        // A lid pixel needs a nearly solid pixel of the figure at the same place, otherwise it
        // would hang in the air beside her.
        offFigure += figure.rgba[i + 3] < 250;
        // Her irises are deep violet: the lids must cover them, so most lid pixels lie on dark ones.
        overDarkEye += figure.rgba[i] + figure.rgba[i + 1] + figure.rgba[i + 2] < 3 * 150;
    }
    // Keeps the next check meaningful: a blink picture with no solid pixels would have none off
    // the figure either.
    EXPECT_GT(lid, 1000);
    EXPECT_EQ(offFigure, 0);
    // Demands more than a quarter: with 1200 lid pixels, at least 301 must lie on dark ones.
    EXPECT_GT(overDarkEye, lid / 4);
}

}  // namespace
}  // namespace engine
