/*
 * Writes small hand-made files into two temporary roots and loads them through Resources by path
 * without extension. The checks cover caching, the search across both roots, the sizes and
 * durations read from file headers, and the errors for files that are absent, out of bounds or
 * undecodable.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Builds just the start of a PNG: signature, chunk length 13 and IHDR, then width and height with
// the high byte first (640 becomes 00 00 02 80) and five more bytes to fill the 13. The explicit
// lengths keep the zero bytes, which would otherwise end the literals.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>(value >> shift & 0xFF));
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

class ResourcesTest : public ::testing::Test {
protected:
    testing_support::TempDir packaged, generated;
    Resources resources{{packaged.Path(), generated.Path()}};
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCaches) {
    WriteFile(packaged / "Config/CharacterInfo.ini", "\xEF\xBB\xBF[Velkie]\r\nName=Velkie\r\n");
    auto text = resources.Load<TextAsset>("Config/CharacterInfo");
    EXPECT_EQ(text->text, "[Velkie]\r\nName=Velkie\r\n");  // the byte-order mark is not content
    WriteFile(packaged / "Config/CharacterInfo.ini", "changed");
    // Compares pointers: the second load returns the cached object although the file has changed
    // on disk.
    EXPECT_EQ(resources.Load<TextAsset>("Config/CharacterInfo"), text);
    resources.ClearCache();
    EXPECT_EQ(resources.Load<TextAsset>("Config/CharacterInfo")->text, "changed");
}

TEST_F(ResourcesTest, PicturesKnowTheirSizeAndGeneratedFolderIsSearched) {
    WriteFile(packaged / "Texture2D/illustration/1.svg",
              "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 5\"\n"
              "     width=\"2048\" height=\"1024px\"><rect width=\"10\" height=\"5\"/></svg>");
    WriteFile(generated / "Texture2D/Logo.png", PngHeader(640, 360));
    auto svg = resources.Load<PictureData>("Texture2D/illustration/1");
    EXPECT_EQ(svg->format, "svg");
    // The size comes from the width and height attributes, not from the 10 by 5 viewBox, and a px
    // suffix is accepted.
    EXPECT_EQ(svg->width, 2048);
    EXPECT_EQ(svg->height, 1024);
    auto png = resources.Load<PictureData>("Texture2D/Logo");
    EXPECT_EQ(png->format, "png");
    EXPECT_EQ(png->width, 640);
    EXPECT_EQ(png->height, 360);
}

TEST_F(ResourcesTest, WavDurationComesFromItsHeader) {
    std::string wav(
        "RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x00\x10\0\0",
        44);
    // The header states 8000 samples per second of 2 bytes each, hence 16000 bytes/s and 0.256 s
    // for this data.
    wav.append(4096, '\0');  // 4096 bytes at 16000 bytes/s
    WriteFile(packaged / "Audio/click.wav", wav);
    auto audio = resources.Load<AudioData>("Audio/click");
    EXPECT_EQ(audio->format, "wav");
    EXPECT_DOUBLE_EQ(audio->duration, 4096.0 / 16000.0);
}

TEST_F(ResourcesTest, MissingOrEscapingPathsRaiseNamingThePath) {
    // Lies beside the packaged root, so "../outside" would find a real file if the path were
    // followed. The test removes it itself, as it is not inside a fixture folder.
    WriteFile(packaged.Path().parent_path() / "outside.txt", "secret");
    for (const char* path : {"Config/Nope", "../outside", "/etc/passwd", ""}) {
        try {
            resources.Load<TextAsset>(path);
            FAIL() << path;
        } catch (const NotFoundError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove(packaged.Path().parent_path() / "outside.txt");
}

TEST_F(ResourcesTest, UndecodableFilesRaise) {
    // A valid signature with no header after it, so there is no size to read; this must raise and
    // not give an empty picture.
    WriteFile(packaged / "Texture2D/broken.png", "\x89PNG\r\n\x1a\n");
    WriteFile(packaged / "Audio/noise.wav", "not a sound");
    EXPECT_THROW(resources.Load<PictureData>("Texture2D/broken"), EngineError);
    EXPECT_THROW(resources.Load<AudioData>("Audio/noise"), EngineError);
}

}  // namespace
}  // namespace engine
