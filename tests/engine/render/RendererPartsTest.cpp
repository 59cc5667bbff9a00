/*
 * Compares two ways of arriving at the same frame: the window after redrawing just the changed
 * parts, and a full redraw of the same list. One renderer runs through the whole test, because
 * each step depends on what the previous one left in the window. The count of frames drawn in
 * parts shows that the short way was really taken.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

// Colours differ from place to place, so a part copied to the wrong spot shows up. Every seventh
// column, starting with 0, is half transparent: drawing it over old pixels without clearing them
// first would change the result.
std::shared_ptr<const PictureData> Gradient(int width, int height) {
    PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 255 / width),
                                                 static_cast<std::uint8_t>(y * 255 / height), 90,
                                                 static_cast<std::uint8_t>(x % 7 ? 255 : 128)});
        }
    }
    auto picture = std::make_shared<PictureData>();
    picture->bytes = EncodePng(image);
    picture->format = "png";
    picture->width = width;
    picture->height = height;
    return picture;
}

// Latin and Chinese characters in one run; moving the origin changes where it is drawn but not its
// content.
DrawCommand Text(float x, float y) {
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "今天 Velkie";
    text.origin = {x, y};
    text.fontSize = 20;
    text.color = {1, 1, 0.5f, 1};
    return text;
}

// A room with a figure that moves and a caption that changes: what the window shows after a
// frame drawn in parts is what drawing that whole frame shows.
TEST(RendererPartsTest, AFrameRedrawnInPartsShowsWhatAWholeRedrawShows) {
    Renderer renderer(render_testing::Offscreen());
    const auto room = Gradient(160, 90), figure = Gradient(30, 60);
    const auto frame = [&](float figureX, float figureY, float captionX) {
        DrawList list;
        list.AddQuad({0, 0, 320, 180}, Color::White(), room);
        list.AddQuad({figureX, figureY, 30, 60}, {1, 1, 1, 0.8f}, figure);
        list.AddQuad({250, 20, 40, 40}, {0, 0.5f, 1, 0.5f}, nullptr, PixelRect{260, 0, 60, 45});
        list.Add(Text(captionX, 140));
        return list;
    };
    for (int i = 0; i < 4; ++i) renderer.Draw(frame(100, 60, 20));  // the room settled
    // Taken after the settling draws, so the differences below count the steps alone.
    const std::size_t inPartsBefore = renderer.statistics().framesDrawnInParts;

    // In turn: a small fractional move, a move on both axes, a change of caption alone, and a jump
    // that puts the figure under the clipped half-transparent quad, where the order of drawing
    // matters.
    const struct {
        float figureX, figureY, captionX;
    } steps[]{{100.4f, 61, 20}, {103, 58.5f, 20}, {103, 58.5f, 24}, {250, 10, 24}};
    for (const auto& step : steps) {
        ASSERT_TRUE(renderer.Draw(frame(step.figureX, step.figureY, step.captionX)));
        // Read before ReadPixels, which draws the list again as a whole, so this still holds what
        // the partial redraw left.
        const PixelImage shown = renderer.ReadPresentedPixels();
        const PixelImage whole = renderer.ReadPixels();
        ASSERT_EQ(shown.rgba.size(), whole.rgba.size());
        int different = 0;
        // Colours only: the window keeps no alpha.
        for (std::size_t i = 0; i < shown.rgba.size(); ++i)
            different += i % 4 != 3 && shown.rgba[i] != whole.rgba[i];
        EXPECT_EQ(different, 0) << "figure at " << step.figureX << ", " << step.figureY;
    }
    // One for each step. Without this the comparison would also pass if every frame had been drawn
    // whole.
    EXPECT_EQ(renderer.statistics().framesDrawnInParts - inPartsBefore, 4u);

    // A resized window holds nothing of the last frame: drawn whole.
    renderer.SetWindowSize(300, 170);
    // Lets the renderer take in the new size before the next draw; the count then has to stay at
    // 4.
    renderer.PollEvents({});
    ASSERT_TRUE(renderer.Draw(frame(120, 60, 20)));
    EXPECT_EQ(renderer.statistics().framesDrawnInParts - inPartsBefore, 4u);
}

}  // namespace
}  // namespace engine
