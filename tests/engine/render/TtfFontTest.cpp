/*
 * Checks the interface font of the machine running the tests: that it can be found, covers Chinese
 * and Latin, and measures text sensibly. The glyph sizes depend on which font is found, so most
 * metrics are compared with each other or with the font size instead of with fixed numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/render/TtfFont.h"
#include "tests/engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

TEST(TtfFontTest, InterfaceFontIsFoundAndCoversChinese) {
    const FontFile file = LocateInterfaceFont();
    EXPECT_TRUE(std::filesystem::is_regular_file(file.path)) << file.path;
    const auto font = render_testing::SharedFont();
    // The full-width comma and full stop are tried besides the ideographs and Latin letters,
    // because mixed text needs them from the same font.
    for (char32_t codepoint : {U'中', U'文', U'，', U'。', U'A', U'z'}) {
        EXPECT_TRUE(font->HasGlyph(codepoint)) << std::hex << static_cast<unsigned>(codepoint);
    }
}

TEST(TtfFontTest, MeasuresChineseWiderThanLatinAndRunsAsTheirCharacters) {
    const auto font = render_testing::SharedFont();
    for (float size : {12.0f, 24.0f, 48.0f}) {
        EXPECT_GT(font->Advance(U'中', size, false), font->Advance(U'a', size, false) * 1.5f) << size;
        // A Chinese character fills about a square of the font size: at 24 pixels its advance must
        // lie between 20.4 and 27.6.
        EXPECT_NEAR(font->Advance(U'中', size, false), size, size * 0.15f) << size;
        EXPECT_GE(font->Advance(U'中', size, true), font->Advance(U'中', size, false));
        EXPECT_GE(font->LineHeight(size), size);
        EXPECT_GT(font->Ascent(size), size * 0.5f);
        EXPECT_LT(font->Ascent(size), font->LineHeight(size));
    }
    // Exact equality means a run is the plain sum of its characters' advances, with no kerning.
    EXPECT_EQ(font->MeasureWidth("中文ab", 20, false), 2 * font->Advance(U'中', 20, false) +
                                                           font->Advance(U'a', 20, false) +
                                                           font->Advance(U'b', 20, false));
    EXPECT_GT(font->MeasureWidth("你好", 20, false), font->MeasureWidth("hi", 20, false));
    EXPECT_EQ(font->Advance(U'\n', 20, false), 0);
    EXPECT_EQ(font->MeasureWidth("a\tb\n", 20, false), font->MeasureWidth("ab", 20, false));
}

TEST(TtfFontTest, SizesRoundToWholePixelsWithinBounds) {
    // 0.2 would round to 0 and is raised to 1, while 5000 is cut to 1000. NaN needs its own case
    // because it fails every ordered comparison.
    const std::pair<float, int> cases[] = {{0.2f, 1},       {1.0f, 1},
                                           {23.4f, 23},     {23.6f, 24},
                                           {5000.0f, 1000}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const auto& [size, pixels] : cases) EXPECT_EQ(TtfFont::PixelSize(size), pixels) << size;
    const auto font = render_testing::SharedFont();
    EXPECT_EQ(font->Advance(U'中', 23.6f, false), font->Advance(U'中', 24, false));
}

TEST(TtfFontTest, FileThatIsNoFontIsAnError) {
    // This source's own path serves as a file without font data; the constructor must throw.
    EXPECT_THROW(TtfFont(FontFile{__FILE__, 0, ""}), EngineError);
}

}  // namespace
}  // namespace engine
