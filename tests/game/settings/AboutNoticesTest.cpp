// The About page's notices come from the file the build writes from what the app links.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/settings/SettingPaths.h"
#include "game/settings/SettingTexts.h"
#include "tests/support/TempDir.h"

namespace ScenesScripts::Setting {
namespace {

TEST(AboutNoticesTest, TheBuildsNoticesNameTheLinkedLibrariesWithTheirLicences) {
    testing_support::TempDir data;
    engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
    // The roots come from the platform, so it has to be configured before the resources are made.
    engine::Resources resources(engine::Platform::ResourceRoots());
    const std::string notices = resources.Load<engine::TextAsset>(SettingPaths::ThirdPartyNotices)->text;
    // The name in brackets is searched for together with its brackets, so "(libcurl4)" does not
    // match a longer name that merely begins the same way.
    for (const char* library : {"(libsdl2-2.0-0)", "(libsdl2-image-2.0-0)", "(libsdl2-ttf-2.0-0)",
                                "(libsdl2-mixer-2.0-0)", "(libcurl4)", "(libssl3)", "(libpugixml1v5)",
                                "(libbox2d2)", "(libfontconfig1)", "(nlohmann-json3-dev)"})
        EXPECT_NE(notices.find(library), std::string::npos) << library << " missing from\n" << notices;
    std::istringstream lines(notices);
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines and lines starting with "#" are not notices and need no licence.
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find("): ");
        ASSERT_NE(colon, std::string::npos) << line;
        // The separator "): " is three characters long, so the line must go on beyond colon + 3.
        // In "curl 7 (libcurl4): curl" the licence "curl" starts exactly there.
        EXPECT_GT(line.size(), colon + 3) << "no licence in: " << line;
    }
}

TEST(AboutNoticesTest, TheAboutTextListsEachNoticeAndSaysWhenThereAreNone) {
    // The comment and the blank line between the entries are dropped, so the two notices must
    // follow each other directly, each behind its own bullet.
    const std::string text = SettingTexts::AboutText(
        "1.2.3", "# comment\nSDL 2 (libsdl2-2.0-0): Zlib\n\ncurl 7 (libcurl4): curl\n");
    EXPECT_NE(text.find("版本 1.2.3"), std::string::npos);
    EXPECT_NE(text.find("· SDL 2 (libsdl2-2.0-0): Zlib\n· curl 7 (libcurl4): curl\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("comment"), std::string::npos);
    // With no notices at all the page says so and does not show an empty list.
    EXPECT_NE(SettingTexts::AboutText("1", "").find("没有附带第三方声明文件"), std::string::npos);
}

}  // namespace
}  // namespace ScenesScripts::Setting
