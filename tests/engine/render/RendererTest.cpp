/*
 * Exercises the renderer end to end on small offscreen frames. Pictures are painted and encoded in
 * memory, put into a draw list with quads, meshes and text runs, drawn, and read back as pixels;
 * where pixels cannot tell, the renderer's statistics or a log capture do. A fixture gives each of
 * its tests a new software renderer with counters at zero, and tests that need special options
 * build their own. Since an unchanged list is skipped, tests that repeat a frame on purpose alter
 * a detail or expect the skip.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/TtfFont.h"
#include "engine/text/Utf8.h"
#include "tests/engine/render/OffscreenRenderer.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using Pixel = PixelImage::Pixel;

// Calls paint once for each pixel, row by row from the top, which is the order the image's bytes
// are laid out in.
std::shared_ptr<const PictureData> MakePng(int width, int height,
                                           const std::function<Pixel(int, int)>& paint) {
    PixelImage image;
    image.width = width;
    image.height = height;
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

// The Resources object ends with this call, so the returned shared pointer is what keeps the
// picture alive.
std::shared_ptr<const PictureData> LoadFixture(const std::string& name) {
    Resources resources({std::filesystem::path(VELKIE_SOURCE_DIR) / "tests/engine/render/fixtures"});
    return resources.Load<PictureData>(name);
}

::testing::AssertionResult Near(const Pixel& actual, Pixel expected, int tolerance = 6) {
    // Each channel is judged on its own and alpha is ignored. The tolerance absorbs rounding in
    // blending and scaling.
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not near (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

// Columns [first, last] of a region that hold any lit pixel, or {-1, -1}.
std::pair<int, int> LitColumns(const PixelImage& image, int left, int top, int right, int bottom) {
    // The first lit column is kept and the last is overwritten as the scan moves right. One lit
    // pixel settles a column, hence the break. A region with nothing lit returns {-1, -1}.
    int first = -1, last = -1;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const Pixel p = image.At(x, y);
            if (p.r + p.g + p.b > 60) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Sets the fields by hand because text has no vertices: the kind tells the renderer to read these
// instead of a mesh.
DrawCommand TextRun(std::string text, Vector2 origin, float size, Color color = Color::White(),
                    bool bold = false) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.text = std::move(text);
    command.origin = origin;
    command.fontSize = size;
    command.color = color;
    command.bold = bold;
    return command;
}

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// A new renderer for each test, so expected counts can be written as plain totals without a
// baseline.
class RendererTest : public ::testing::Test {
protected:
    Renderer renderer{render_testing::Offscreen()};
};

TEST_F(RendererTest, OffscreenChoosesSoftwareAndNamesIt) {
    EXPECT_EQ(renderer.backend(), RendererBackend::Software);
    EXPECT_EQ(renderer.graphicsDeviceName(), "software (offscreen)");
    EXPECT_EQ(renderer.width(), 320);
    EXPECT_EQ(renderer.height(), 180);
}

TEST_F(RendererTest, DrawsColouredQuadsPicturesAndTextWhereTheListSays) {
    // Green over blue: a picture drawn upside down would show blue on top.
    auto png = MakePng(8, 8, [](int, int y) { return y < 4 ? kGreen : kBlue; });
    auto svg = LoadFixture("two-halves");
    // Makes sure the fixture takes the SVG path and not another PNG one.
    ASSERT_EQ(svg->format, "svg");

    DrawList list;
    list.AddQuad({10, 10, 40, 40}, {1, 0, 0, 1});
    list.AddQuad({60, 10, 40, 40}, Color::White(), png);
    list.AddQuad({110, 10, 80, 40}, Color::White(), svg);
    list.AddQuad({200, 10, 40, 40}, {1, 1, 1, 0.5f});  // half-transparent white over black
    list.Add(TextRun("中文测试", {10, 100}, 32, {1, 0, 0, 1}));
    ASSERT_TRUE(renderer.Draw(std::move(list)));

    const PixelImage image = renderer.ReadPixels();
    ASSERT_EQ(image.width, 320);
    EXPECT_TRUE(Near(image.At(30, 30), kRed));
    EXPECT_TRUE(Near(image.At(5, 5), kBlack));
    EXPECT_TRUE(Near(image.At(80, 15), kGreen));
    EXPECT_TRUE(Near(image.At(80, 45), kBlue));
    EXPECT_TRUE(Near(image.At(130, 30), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(image.At(170, 30), {255, 0, 255, 255}));
    // White at half strength over the black ground: 255 * 0.5 is about 128 in each channel.
    EXPECT_TRUE(Near(image.At(220, 30), {128, 128, 128, 255}));

    // The red text lies within its measured box and nowhere else.
    const float width = renderer.font()->MeasureWidth("中文测试", 32, false);
    // Scans the full width, not just the measured box, so that glyphs drawn outside it are found.
    // Rows 95 to 139 lie below the quads, which end at row 50.
    const auto [first, last] = LitColumns(image, 0, 95, 320, 100 + 40);
    ASSERT_GE(first, 10);
    EXPECT_LE(last, 10 + static_cast<int>(width));
    // The lower bound catches text that is cut short or has missing glyphs, which the check on the
    // right edge would let through.
    EXPECT_GT(last - first, width * 0.8f);
    int red = 0;
    for (int x = first; x <= last; ++x) {
        for (int y = 100; y < 140; ++y) {
            const Pixel p = image.At(x, y);
            if (p.r > 200) ++red;
            // Glyph edges may be dark red but not grey or white: the tint has to apply to partly
            // covered pixels too.
            EXPECT_LT(p.g, 30) << "text pixel (" << x << ", " << y << ") is not red";
        }
    }
    EXPECT_GT(red, 100);
}

TEST_F(RendererTest, TransparencyBlendsWhetherItComesFromThePictureOrTheColour) {
    auto opaque = MakePng(4, 4, [](int, int) { return kGreen; });
    auto seeThrough = MakePng(4, 4, [](int, int) { return Pixel{0, 255, 0, 128}; });
    DrawList list;
    // A red ground under everything, so each quad shows how it mixes with a colour and not just
    // with black.
    list.AddQuad({0, 0, 320, 180}, {1, 0, 0, 1});
    list.AddQuad({10, 10, 40, 40}, {1, 1, 1, 0.5f}, opaque);
    list.AddQuad({60, 10, 40, 40}, Color::White(), seeThrough);
    list.AddQuad({110, 10, 40, 40}, Color::White(), opaque);
    list.AddQuad({160, 10, 40, 40}, {0, 0, 1, 0.5f});
    renderer.Draw(std::move(list));
    const PixelImage image = renderer.ReadPixels();
    // Half green over red keeps half of each: 255 * 0.5 is about 128 for both channels.
    EXPECT_TRUE(Near(image.At(30, 30), {128, 128, 0, 255}));
    // Here the alpha is the picture's own, 128 / 255 = 0.502, so green gives 128 and red keeps 255
    // * 0.498 = 127.
    EXPECT_TRUE(Near(image.At(80, 30), {127, 128, 0, 255}));
    EXPECT_TRUE(Near(image.At(130, 30), kGreen));
    EXPECT_TRUE(Near(image.At(180, 30), {128, 0, 128, 255}));
}

TEST_F(RendererTest, MeshesThatAreNotPlainRectanglesDrawOnlyTheirTriangles) {
    const Color red{1, 0, 0, 1};
    // A plain red mesh without picture; it has the colours of a fill, so its shape alone decides
    // how it may be drawn.
    const auto mesh = [&](std::vector<Vector2> corners, std::vector<std::uint32_t> indices) {
        DrawCommand command;
        for (Vector2 corner : corners) command.vertices.push_back({corner, red, {}});
        command.indices = std::move(indices);
        return command;
    };
    DrawList list;
    // All four corners of a rectangle, but one triangle twice: only its half is covered.
    list.Add(mesh({{10, 10}, {60, 10}, {60, 60}, {10, 60}}, {0, 1, 2, 0, 1, 2}));
    // Two triangles that share a side instead of the diagonal.
    list.Add(mesh({{100, 10}, {150, 10}, {150, 60}, {100, 60}}, {0, 1, 2, 1, 2, 3}));
    // A diamond.
    list.Add(mesh({{225, 10}, {250, 35}, {225, 60}, {200, 35}}, {0, 1, 2, 0, 2, 3}));
    renderer.Draw(std::move(list));
    const PixelImage image = renderer.ReadPixels();
    // The triangle (10, 10), (60, 10), (60, 60) covers points with x at least y: (50, 20) is in it
    // and (20, 50) is not. Filling the bounds would light both.
    EXPECT_TRUE(Near(image.At(50, 20), kRed));
    EXPECT_TRUE(Near(image.At(20, 50), kBlack));
    EXPECT_TRUE(Near(image.At(140, 50), kRed));
    // The gap at the left: neither the triangle along the top nor the one along the bottom reaches
    // 3 pixels in at row 40.
    EXPECT_TRUE(Near(image.At(103, 40), kBlack));
    EXPECT_TRUE(Near(image.At(225, 35), kRed));
    // Inside the diamond's bounds, 200 to 250 by 10 to 60, but outside its slanted edge.
    EXPECT_TRUE(Near(image.At(203, 13), kBlack));
}

TEST_F(RendererTest, ScreenshotIsAPngWithTheFramesPixels) {
    DrawList list;
    list.AddQuad({0, 0, 320, 90}, {0, 0, 1, 1});
    list.AddQuad({0, 90, 320, 90}, {0, 1, 0, 1});
    renderer.Draw(std::move(list));
    testing_support::TempDir folder;
    // The test does not make the "shots" folder, so saving has to create it.
    renderer.SaveScreenshot(folder / "shots/frame.png");

    const PixelImage read = LoadPng(folder / "shots/frame.png");
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 180);
    // Blue on top and green below also shows that the rows are not written upside down.
    EXPECT_TRUE(Near(read.At(160, 10), kBlue));
    EXPECT_TRUE(Near(read.At(160, 170), kGreen));
}

TEST_F(RendererTest, ClipRectangleLimitsMeshesAndText) {
    DrawList list;
    // The quad fills the window but may light columns 100 to 119 and rows 50 to 59. The probes sit
    // just inside and just outside.
    list.AddQuad({0, 0, 320, 180}, {1, 0, 0, 1}, nullptr, PixelRect{100, 50, 20, 10});
    // A clip of no width differs from no clip at all: taken for the latter, this quad would turn
    // the whole window green, (2, 2) included.
    list.AddQuad({0, 0, 320, 180}, {0, 1, 0, 1}, nullptr, PixelRect{5, 5, 0, 10});  // empty: draws nothing
    // Eight wide letters at size 30 run well past the 30 columns of the clip, so the right edge
    // really cuts something.
    DrawCommand text = TextRun("WWWWWWWW", {150, 100}, 30);
    text.clip = PixelRect{150, 100, 30, 40};
    list.Add(text);
    renderer.Draw(std::move(list));

    const PixelImage image = renderer.ReadPixels();
    EXPECT_TRUE(Near(image.At(110, 55), kRed));
    EXPECT_TRUE(Near(image.At(99, 55), kBlack));
    EXPECT_TRUE(Near(image.At(121, 55), kBlack));
    EXPECT_TRUE(Near(image.At(110, 61), kBlack));
    EXPECT_TRUE(Near(image.At(2, 2), kBlack));
    // Starts 10 columns left of the clip, so a spill on that side would show as a first column
    // below 150.
    const auto [first, last] = LitColumns(image, 140, 95, 320, 140);
    EXPECT_GE(first, 150);
    EXPECT_LT(last, 180);
}

TEST_F(RendererTest, TextRunsPlaceGlyphsAtTheFontsAdvances) {
    // One run and the same characters drawn one by one at the measured advances
    // must give the same pixels: what layout measures is what gets drawn.
    const std::string text = "AVAWAy 中文，To";
    DrawList list;
    list.Add(TextRun(text, {10, 10}, 24));
    float pen = 10;
    // NextCodepoint moves the position past the character it reads, which is why the loop has no
    // step of its own. The bytes between start and at are that one character, so a multi-byte one
    // is not split.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t codepoint = NextCodepoint(text, at);
        // The pen keeps its fraction from one character to the next; rounding it here would add up
        // to a visible shift.
        list.Add(TextRun(text.substr(start, at - start), {pen, 60}, 24));
        pen += renderer.font()->Advance(codepoint, 24, false);
    }
    renderer.Draw(std::move(list));

    const PixelImage image = renderer.ReadPixels();
    int lit = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Pixel whole = image.At(x, 10 + y), pieces = image.At(x, 60 + y);
            // The lines are 50 pixels apart, so rows 10 to 49 are set against rows 60 to 99. The
            // assert stops at the first mismatch instead of reporting thousands.
            ASSERT_TRUE(Near(whole, pieces, 2)) << "at (" << x << ", " << y << ")";
            if (whole.r > 100) ++lit;
        }
    }
    // Two blank lines would be equal as well, so some pixels have to be lit.
    EXPECT_GT(lit, 200);
}

TEST_F(RendererTest, UnchangedFrameIsSkippedUntilSomethingChangesOrItIsInvalidated) {
    auto picture = MakePng(2, 2, [](int, int) { return kGreen; });
    // Captures the picture by reference, so frames built after it is replaced below use the new
    // one.
    const auto frame = [&](float x) {
        DrawList list;
        list.AddQuad({x, 10, 20, 20}, Color::White(), picture);
        list.Add(TextRun("同一帧", {10, 50}, 20));
        return list;
    };
    EXPECT_TRUE(renderer.Draw(frame(10)));
    EXPECT_FALSE(renderer.Draw(frame(10)));
    EXPECT_TRUE(renderer.Draw(frame(11)));
    // Forces a draw of a list that would otherwise be skipped as equal.
    renderer.Invalidate();
    EXPECT_TRUE(renderer.Draw(frame(11)));
    // Another picture with the same pixels is another picture.
    picture = MakePng(2, 2, [](int, int) { return kGreen; });
    // Equality goes by the picture object, not its content, so the list counts as changed although
    // it would look the same.
    EXPECT_TRUE(renderer.Draw(frame(11)));

    renderer.SetWindowSize(200, 100);
    // The resize is taken in by polling; after that the same list has to be drawn once for the new
    // size and skipped the next time.
    renderer.PollEvents({});
    EXPECT_EQ(renderer.width(), 200);
    EXPECT_TRUE(renderer.Draw(frame(11)));
    EXPECT_FALSE(renderer.Draw(frame(11)));
    // Skipped: the second frame at 10 and the very last one. Drawn: 10, 11, after invalidating,
    // with the new picture, and after the resize.
    EXPECT_EQ(renderer.statistics().framesSkipped, 2u);
    EXPECT_EQ(renderer.statistics().framesDrawn, 5u);
}

TEST_F(RendererTest, PictureTexturesLiveAsLongAsTheirPictures) {
    auto first = MakePng(2, 2, [](int, int) { return kRed; });
    auto second = MakePng(2, 2, [](int, int) { return kBlue; });
    DrawList both;
    both.AddQuad({0, 0, 10, 10}, Color::White(), first);
    both.AddQuad({20, 0, 10, 10}, Color::White(), second);
    renderer.Draw(std::move(both));
    EXPECT_EQ(renderer.statistics().pictureTextures, 2u);

    // The test gives up its own reference and draws a list without the picture. The texture count
    // is read after that draw, when the list that used it has been replaced.
    first.reset();
    DrawList one;
    one.AddQuad({20, 0, 10, 10}, Color::White(), second);
    renderer.Draw(std::move(one));
    EXPECT_EQ(renderer.statistics().pictureTextures, 1u);
}

TEST_F(RendererTest, PictureThatDoesNotDecodeIsReportedOnceAndTheRestIsDrawn) {
    auto broken = std::make_shared<PictureData>();
    // Starts with a real PNG signature, so the bytes look like a PNG and fail in the decoding
    // itself.
    broken->bytes = "\x89PNG\r\n\x1a\nthis is not a png";
    broken->format = "png";
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        DrawList list;
        list.AddQuad({0, 0, 50, 50}, Color::White(), broken);
        list.AddQuad({60, 0, 50, 50}, {0, 1, 0, 1});
        // The alpha is 0 in the first round and 1 in the second. That makes the lists differ, so
        // the second is drawn and meets the broken picture again.
        list.AddQuad({120, 0, 50, 50}, {0, 0, 1, i * 1.0f});
        renderer.Draw(std::move(list));
    }
    const PixelImage image = renderer.ReadPixels();
    EXPECT_TRUE(Near(image.At(25, 25), kBlack));
    EXPECT_TRUE(Near(image.At(85, 25), kGreen));
    int reports = 0;
    // Other messages may be logged too, so just the matching ones are counted. One report from two
    // draws keeps a broken picture from filling the log each frame.
    for (const LogEntry& entry : log.Entries())
        reports += entry.message.find("picture is not drawn") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(RendererTest, PreparingAPictureFromSeveralThreadsReturnsOnceAndDrawsItsPixels) {
    auto picture = MakePng(64, 64, [](int, int) { return kGreen; });
    auto broken = std::make_shared<PictureData>();
    broken->bytes = "\x89PNG\r\n\x1a\nthis is not a png";
    broken->format = "png";
    // A callable that can be used away from the thread that draws.
    const auto prepare = renderer.PicturePreparer();
    // Each call returns after the decoding, its own or the one another thread started.
    std::vector<std::thread> threads;
    // All four ask for the same picture, so some may find it being decoded already and have to
    // wait for that.
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { prepare(picture); });
    // Joined before drawing, which also keeps the references captured by the threads valid. A
    // caller left waiting would hang the test here.
    for (std::thread& thread : threads) thread.join();
    // On this thread: SDL keeps its error text per thread, and never frees a plain thread's.
    prepare(broken);
    // Begins after the broken picture was prepared, so the message found below comes from the
    // draw.
    LogCapture log;
    DrawList list;
    list.AddQuad({0, 0, 50, 50}, Color::White(), picture);
    list.AddQuad({60, 0, 50, 50}, Color::White(), broken);
    renderer.Draw(std::move(list));
    const PixelImage image = renderer.ReadPixels();
    EXPECT_TRUE(Near(image.At(25, 25), kGreen));
    EXPECT_TRUE(Near(image.At(85, 25), kBlack));
    EXPECT_TRUE(log.Contains("picture is not drawn", LogLevel::Error)) << "the draw tells why";
    // Has to return at once and not wait for a decoding that nobody will start.
    prepare(picture);  // drawn already: nothing to wait for
}

TEST_F(RendererTest, MeshesFarBeyondTheWindowDrawWhatShows) {
    DrawList list;
    // Coordinates past what SDL's integer arithmetic holds: a fill and a triangle.
    list.AddQuad({0, 0, 1, 1}, {0, 1, 0, 1});
    // Keeps AddQuad's indices and replaces the corners. 1e12 is far above the 2147483647 a 32-bit
    // integer holds, so the shape has to be cut to the window before any conversion.
    list.commands().back().vertices = {{{-1e12f, -1e12f}, {0, 1, 0, 1}, {0, 0}},
                                       {{1e12f, -1e12f}, {0, 1, 0, 1}, {1, 0}},
                                       {{1e12f, 90}, {0, 1, 0, 1}, {1, 1}},
                                       {{-1e12f, 90}, {0, 1, 0, 1}, {0, 1}}};
    DrawCommand triangle;
    // No indices are given, so the three vertices are taken in order as one triangle.
    triangle.vertices = {
        {{-3e9f, 180}, {0, 0, 1, 1}, {}}, {{3e9f, 180}, {0, 0, 1, 1}, {}}, {{160, 100}, {0, 0, 1, 1}, {}}};
    list.Add(std::move(triangle));
    renderer.Draw(std::move(list));
    const PixelImage image = renderer.ReadPixels();
    EXPECT_TRUE(Near(image.At(5, 5), kGreen));
    EXPECT_TRUE(Near(image.At(315, 85), kGreen));
    // Row 95 lies between the fill, which ends at 90, and the tip of the triangle at 100.
    EXPECT_TRUE(Near(image.At(160, 95), kBlack));
    EXPECT_TRUE(Near(image.At(160, 120), kBlue));
    // The sides are so flat that just below the tip the triangle already spans the window, so the
    // far left is lit as well.
    EXPECT_TRUE(Near(image.At(2, 178), kBlue));
}

TEST_F(RendererTest, MeshThatCannotBeDrawnIsReportedOnceAndTheRestIsDrawn) {
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        DrawList list;
        list.AddQuad({0, 0, 50, 50}, {1, 0, 0, 1});
        // Spoils one corner of the quad just added; the check on its place below proves that
        // nothing is drawn from the other three.
        list.commands().back().vertices[2].position.x = std::nanf("");
        list.AddQuad({60, 0, 50, 50}, {0, 1, 0, 1});
        list.AddQuad({120, 0, 50, 50}, {0, 0, 1, 1});
        // There are four vertices, 0 to 3, so index 7 points past them and must be caught before
        // it is used to read one.
        list.commands().back().indices[5] = 7;
        renderer.Draw(std::move(list));
    }
    const PixelImage image = renderer.ReadPixels();
    EXPECT_TRUE(Near(image.At(25, 25), kBlack));
    EXPECT_TRUE(Near(image.At(85, 25), kGreen));
    EXPECT_TRUE(Near(image.At(145, 25), kBlack));
    int reports = 0;
    for (const LogEntry& entry : log.Entries())
        reports += entry.message.find("mesh is not drawn") != std::string::npos;
    // One for each of the two broken meshes, although both are submitted twice.
    EXPECT_EQ(reports, 2);
}

TEST(RendererTextCacheTest, KeepsAtMostItsBoundAndReusesRecentRuns) {
    RendererOptions options = render_testing::Offscreen();
    // Smaller than the five runs of the first frame, so the bound is put to the test within a
    // single draw.
    options.textCacheRuns = 3;
    Renderer renderer(options);
    // Each text goes on its own row, 30 pixels apart, starting at 30; the strings are moved into
    // the list, which is why they are taken by value.
    const auto draw = [&](std::vector<std::string> texts, Color color = Color::White()) {
        DrawList list;
        float y = 0;
        for (auto& text : texts) list.Add(TextRun(std::move(text), {0, y += 30}, 20, color));
        renderer.Draw(std::move(list));
    };
    draw({"一", "二", "三", "四", "五"});
    // Five runs were rasterised and three kept: the bound holds after the draw, while all five
    // could still be drawn.
    EXPECT_EQ(renderer.statistics().textRuns, 3u);
    EXPECT_EQ(renderer.statistics().textRunsRasterised, 5u);
    // The last two runs of the first frame are still held, so the rasterised count stays at 5.
    draw({"四", "五"}, {1, 0, 0, 1});  // another colour is a tint, not another run
    EXPECT_EQ(renderer.statistics().textRunsRasterised, 5u);
    // The oldest run had been dropped to keep the bound, so it is rasterised anew and the count
    // becomes 6.
    draw({"一"});
    EXPECT_EQ(renderer.statistics().textRunsRasterised, 6u);
}

TEST(RendererBackendTest, EnvironmentRequestIsReadStrictly) {
    // An unset variable gives null and an empty one gives "", and both leave the choice to the
    // renderer.
    EXPECT_EQ(RequestedBackend(nullptr), RendererBackend::Automatic);
    EXPECT_EQ(RequestedBackend(""), RendererBackend::Automatic);
    EXPECT_EQ(RequestedBackend("software"), RendererBackend::Software);
    EXPECT_EQ(RequestedBackend("accelerated"), RendererBackend::Accelerated);
    // An unknown word, a wrong case and a trailing space: each is refused instead of falling back
    // quietly to the automatic choice.
    for (const char* wrong : {"gpu", "Software", "software "}) {
        EXPECT_THROW(RequestedBackend(wrong), EngineError) << wrong;
    }

    RendererOptions options = render_testing::Offscreen();
    ::setenv("VELKIE_RENDERER", "gpu", 1);
    // The variable is read when a renderer is built, so it has to be set before that, and a bad
    // value makes the constructor throw. It belongs to the whole process and is removed at the end
    // so that later tests do not inherit it.
    EXPECT_THROW(Renderer{options}, EngineError);
    ::setenv("VELKIE_RENDERER", "software", 1);
    EXPECT_EQ(Renderer{options}.backend(), RendererBackend::Software);
    ::unsetenv("VELKIE_RENDERER");
}

TEST(RendererBackendTest, SoftwareRasterisersAreRecognised) {
    // The last entry names LLVM just as the first does, yet is hardware: looking for that word
    // alone would be wrong.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

TEST(RendererFontTest, InstallsItsFontAsTheDefaultWhileItLives) {
    // Held as a shared pointer, so the earlier default can be compared after the block even if
    // nothing else keeps it.
    const std::shared_ptr<const Font> before = Font::Default();
    {
        RendererOptions options = render_testing::Offscreen();
        options.installDefaultFont = true;
        Renderer renderer(options);
        // The same object, not an equal one. The renderer ends with the block, and its destructor
        // has to put the earlier font back.
        EXPECT_EQ(Font::Default(), renderer.font());
    }
    EXPECT_EQ(Font::Default(), before);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A picture is resampled once to the size it is drawn at; one whose size changes every
// frame is scaled on the fly from that copy. Both look the same.
TEST_F(RendererTest, ScaledPicturesAreResampledOnce) {
    // Red left half, blue right half: scaled to any width, the border stays in the middle and
    // points away from it keep a clear colour.
    const auto picture = MakePng(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    const auto frame = [&](float width, Color tint) {
        DrawList list;
        list.AddQuad({10, 10, width, 100}, tint, picture);
        renderer.Draw(std::move(list));
        return renderer.ReadPixels();
    };
    const PixelImage first = frame(200, Color::White());
    EXPECT_EQ(renderer.statistics().prescaledPictures, 1u);
    // The slightly lower alpha makes the list differ, so the frame is drawn and not skipped. The
    // count staying at 1 then shows that the scaled copy was used again.
    const PixelImage second = frame(200, {1, 1, 1, 0.99f});  // same size, a redrawn frame
    EXPECT_EQ(renderer.statistics().prescaledPictures, 1u);
    for (const auto& [x, y] : {std::pair{50, 60}, std::pair{160, 60}}) {
        EXPECT_TRUE(Near(second.At(x, y), first.At(x, y)));
    }
    // The quad covers columns 10 to 209 with the border at 110, so 50 is on the red side and 160
    // on the blue.
    EXPECT_TRUE(Near(second.At(50, 60), kRed));
    EXPECT_TRUE(Near(second.At(160, 60), kBlue));

    // A new width each frame, as in a zoom. Making a copy for each would raise the count to 4.
    for (float width : {210.0f, 220.0f, 230.0f}) {
        const PixelImage zoomed = frame(width, Color::White());
        EXPECT_TRUE(Near(zoomed.At(12, 60), kRed));
        // The right edge is at 10 + width, so this is 3 pixels inside it, as 12 is 2 inside the
        // left one. Both move with the size and show that the picture is stretched over the whole
        // quad.
        EXPECT_TRUE(Near(zoomed.At(static_cast<int>(width) + 7, 60), kBlue));
    }
    EXPECT_EQ(renderer.statistics().prescaledPictures, 1u);
}

}  // namespace
}  // namespace engine
