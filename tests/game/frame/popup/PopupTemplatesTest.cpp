/*
 * Tests how pop-up templates deal with their pictures. The first test supplies a resource root
 * holding just two SVG files and checks that those are shown while other parts fall back to colour
 * or text. The second looks up the named pictures in the real package, where that fallback would
 * otherwise hide a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Platform.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupManager.h"
#include "tests/game/frame/popup/PopupTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using Common::PopupManager;
using popuptest::Part;
using popuptest::PopupScene;

// resourcePath comes without extension; ".svg" is added here. The stream is a temporary, so the
// file is flushed and closed when the statement ends, before a scene looks for it.
void WriteSvg(const std::filesystem::path& root, std::string_view resourcePath, int width, int height) {
    const std::filesystem::path file = root / (std::string(resourcePath) + ".svg");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
                        << height
                        << "\"><rect width=\"100%\" height=\"100%\" rx=\"24\" fill=\"#fff\"/></svg>";
}

// The part must carry an Image, since the result is dereferenced unchecked.
const engine::Image& ImageAt(engine::GameObject& popup, std::string_view path) {
    return *Part(popup, path).GetComponent<engine::Image>();
}

TEST(PopupTemplatesTest, PicturesInThePackageAreShownAndMissingOnesBecomePlainColour) {
    testing_support::TempDir resources;
    WriteSvg(resources.Path(), Common::PopupArt::Panel, 960, 600);
    WriteSvg(resources.Path(), Common::PopupArt::ButtonPrimary, 360, 112);
    // Comes after the files are written, and is declared after resources so that the directory
    // outlives the scene using it.
    PopupScene scene({resources.Path()});

    engine::GameObject& popup = PopupManager::PopMessage("提示", "内容", [] {});
    const engine::Image& panel = ImageAt(popup, "MainPopup");
    ASSERT_TRUE(panel.sprite());
    EXPECT_EQ(panel.sprite()->width, 960);
    // White leaves the picture's own colours untinted; the plain fallback colour belongs to parts
    // without a picture.
    EXPECT_EQ(panel.color(), engine::Color::White());
    EXPECT_TRUE(ImageAt(popup, "MainPopup/OKButton").sprite());

    const engine::Image& bar = ImageAt(popup, "MainPopup/TitleBar");
    EXPECT_FALSE(bar.sprite());
    EXPECT_EQ(bar.color(), Common::PopupArt::Lilac);
    // Without its picture the cross is a drawn "×".
    EXPECT_FALSE(ImageAt(popup, "MainPopup/Close").sprite());
    EXPECT_NE(Part(popup, "MainPopup/Close").FindDescendant("Text"), nullptr);
}

TEST(PopupTemplatesTest, EveryPictureTheTemplatesNameIsInThePackage) {
    const engine::Resources packaged(engine::Platform::ResourceRoots());
    namespace art = Common::PopupArt;
    for (std::string_view path :
         {art::Panel, art::TitleBar, art::TitleBarClosable, art::ButtonPrimary, art::ButtonSecondary,
          art::CloseIcon, art::IslandPill, art::IconInfo, art::IconWarning, art::IconError, art::IconNotice,
          art::WaitSpinner, art::WaitDim, art::WaitCard}) {
        // Locate gives an empty result when no file with a picture extension matches; the path is
        // added to the message so a failure names the picture.
        EXPECT_FALSE(packaged.Locate(path, engine::ResourceTraits<engine::PictureData>::Extensions()).empty())
            << path;
    }
}

}  // namespace
