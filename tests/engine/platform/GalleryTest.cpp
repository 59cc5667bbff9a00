// The desktop gallery's pictures folder: what xdg-user-dir answers, else ~/Pictures.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ChildProcess.h"
#include "engine/platform/Gallery.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Paths the gallery tests write to hang off `folder`, which belongs to one test at a time, because
// the fixture is built anew for each.
class GalleryTest : public ::testing::Test {
protected:
    /// A stand-in for xdg-user-dir that prints `output` and exits with `code`.
    std::string Program(const std::string& name, const std::string& output, int code = 0) {
        // Two calls with the same name write the same script, so programs used side by side need
        // different names.
        const std::filesystem::path path = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete before it is run. The output sits between single quotes and must not contain
        // one itself.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' '" << output << "'\nexit " << code << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    }
    // Only the path is given here. Nothing in the fixture creates the home folder.
    Environment Home() const { return {{"HOME", (folder / "home").string()}}; }

    testing_support::TempDir folder;
};

TEST_F(GalleryTest, TheAlbumIsInTheFolderXdgUserDirNamesAndIsCreated) {
    const std::filesystem::path pictures = folder / "Bilder";
    DesktopGallery gallery(Home(), Program("xdg-user-dir", pictures.string()));
    EXPECT_EQ(gallery.PicturesFolder(), pictures);
    EXPECT_EQ(gallery.AlbumFolder("Gloamery"), pictures / "Gloamery");
    EXPECT_TRUE(std::filesystem::is_directory(pictures / "Gloamery"));
}

TEST_F(GalleryTest, WithoutAnAnswerTheAlbumIsUnderHomePictures) {
    const std::filesystem::path fallback = folder / "home/Pictures";
    // Each name serves as script name and failure label. The "fails" row prints a usable absolute
    // path but exits with 1, so the exit code has to outweigh the output.
    const struct {
        const char* name;
        std::string output;
        int code;
    } cases[] = {
        {"answers-home", (folder / "home").string(), 0},  // what it says when no folder is configured
        {"fails", (folder / "elsewhere").string(), 1},
        {"relative", "Pictures", 0},
    };
    for (const auto& c : cases) {
        DesktopGallery gallery(Home(), Program(c.name, c.output, c.code));
        EXPECT_EQ(gallery.PicturesFolder(), fallback) << c.name;
    }
    DesktopGallery missing(Home(), (folder / "no-such-program").string());
    EXPECT_EQ(missing.AlbumFolder("Gloamery"), fallback / "Gloamery");
    EXPECT_TRUE(std::filesystem::is_directory(fallback / "Gloamery"));
}

TEST_F(GalleryTest, ProgramOutputIsCapturedAndBounded) {
    EXPECT_EQ(ChildProcess::Output("/bin/echo", {"a b", "c"}), "a b c\n");
    // Echo writes seven bytes, "abcdef" and a newline. The limit of 3 keeps the first three and
    // still counts as success.
    EXPECT_EQ(ChildProcess::Output("/bin/echo", {"abcdef"}, 3), "abc");
    // A failing exit code gives no value at all, which differs from a program that succeeds and
    // prints nothing.
    EXPECT_EQ(ChildProcess::Output("/bin/false", {}), std::nullopt);
    EXPECT_EQ(ChildProcess::Output((folder / "none").string(), {}), std::nullopt);
}

}  // namespace
}  // namespace engine
