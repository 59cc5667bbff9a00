/*
 * Checks the process-wide side of Platform: the configuration that Configure installs, the search
 * for packaged resources, the runtime preferences and the opening of links. Configure either
 * replaces the settings and paths together or throws and leaves the earlier ones in place. State
 * set here stays for later tests in the same process, so tests configure what they read, and
 * several put a preference back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"
#include "engine/testing/BrowserCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using TemporaryFolder = testing_support::TempDir;

void WriteFile(const fs::path& file, std::string_view text) {
    // A file stream creates the file but not the folders above it.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(PlatformConfigure, LoadsTheSettingsFileWithTheEnvironmentOnTop) {
    TemporaryFolder home;
    // The file lies at the default place below HOME, so Configure finds it without being told.
    WriteFile(home.Path() / ".config/velkie/settings.ini",
              "[services]\ngame_url = https://file.test\naccount_url = https://account.test\n");
    Platform::Configure({},
                        {{"HOME", home.Path().string()}, {"VELKIE_SERVICES_GAME_URL", "https://env.test"}});
    const auto settings = Platform::DeploymentSettings();
    // Both sources give this key and the environment wins. The account URL is only in the file and
    // comes through unchanged.
    EXPECT_EQ(settings->Get("services.game_url"), "https://env.test");
    EXPECT_EQ(settings->Get("services.account_url"), "https://account.test");
    EXPECT_EQ(Platform::PersistentDataPath(), home.Path() / ".local/share/velkie");
}

TEST(PlatformConfigure, TreatsAMissingDefaultSettingsFileAsEmpty) {
    TemporaryFolder home;
    // The temporary home holds no settings file. That is accepted because nobody named one.
    Platform::Configure({}, {{"HOME", home.Path().string()}});
    EXPECT_FALSE(Platform::DeploymentSettings()->Has("services.game_url"));
}

TEST(PlatformConfigure, KeepsThePreviousConfigurationWhenANamedSettingsFileIsMissingOrBroken) {
    TemporaryFolder folder;
    const fs::path good = folder.Path() / "good.ini";
    WriteFile(good, "[support]\nemail = help@velkie.test\n");
    Platform::Configure({.dataDir = folder.Path() / "data", .configFile = good}, Environment{});
    // Kept to compare with after both failures.
    const auto before = Platform::DeploymentSettings();

    // The data folder here is valid and new, so taking it over before the settings file is read
    // would show up below.
    EXPECT_THROW(
        Platform::Configure({.dataDir = folder.Path() / "other", .configFile = folder.Path() / "none.ini"},
                            Environment{}),
        EngineError);
    const fs::path broken = folder.Path() / "broken.ini";
    // The missing closing bracket makes this a syntax error. The file is named through the
    // variable this time, not the option.
    WriteFile(broken, "[support\n");
    EXPECT_THROW(Platform::Configure({}, {{"VELKIE_CONFIG", broken.string()},
                                          {"VELKIE_DATA_DIR", (folder.Path() / "other").string()}}),
                 EngineError);

    // The settings must equal those held before, and the data folder must still be "data", not
    // "other". A failed call may leave neither half behind.
    EXPECT_EQ(Platform::DeploymentSettings(), before);
    EXPECT_EQ(Platform::DeploymentSettings()->Get("support.email"), "help@velkie.test");
    EXPECT_EQ(Platform::PersistentDataPath(), folder.Path() / "data");
}

TEST(PlatformConfigure, UsesGivenSettingsAndKeepsEarlierOnesAliveForTheirHolders) {
    TemporaryFolder folder;
    // This form of Configure is handed finished settings in place of an environment.
    Platform::Configure({.dataDir = folder.Path()}, Settings::FromText("[ai]\nurl = https://one.test\n", {}));
    const auto first = Platform::DeploymentSettings();
    Platform::Configure({.dataDir = folder.Path()}, Settings::FromText("[ai]\nurl = https://two.test\n", {}));
    // A holder goes on reading the values it was given, even after another Configure; only a new
    // call to DeploymentSettings sees the second URL.
    EXPECT_EQ(first->Get("ai.url"), "https://one.test");
    EXPECT_EQ(Platform::DeploymentSettings()->Get("ai.url"), "https://two.test");
}

TEST(PlatformResourceRoots, FindsResourcesBesideTheExecutableAndItsFolder) {
    TemporaryFolder installation;
    // An empty file is enough, since the search works from the executable's path and doesn't run
    // it.
    const fs::path executable = installation.Path() / "bin/velkie";
    WriteFile(executable, "");
    // Keeps only folders below the temporary installation, so that any others found on the machine
    // don't affect the comparison.
    const auto insideInstallation = [&](const std::vector<fs::path>& roots) {
        std::vector<fs::path> inside;
        for (const fs::path& root : roots) {
            if (root.string().starts_with(installation.Path().string())) inside.push_back(root);
        }
        return inside;
    };
    // None of the resource folders exists yet, and missing ones are left out.
    EXPECT_TRUE(insideInstallation(Platform::ResourceRootsFor(executable)).empty());

    fs::create_directories(installation.Path() / "bin/resources");
    fs::create_directories(installation.Path() / "share/velkie/resources");
    fs::create_directories(installation.Path() / "resources");
    fs::create_directories(installation.Path() / "generated/resources");
    // The expected order differs from the order of creation above: beside the executable first,
    // then resources, generated/resources and share. That order decides which folder is searched
    // first.
    EXPECT_EQ(insideInstallation(Platform::ResourceRootsFor(executable)),
              (std::vector<fs::path>{installation.Path() / "bin/resources", installation.Path() / "resources",
                                     installation.Path() / "generated/resources",
                                     installation.Path() / "share/velkie/resources"}));
    fs::remove(installation.Path() / "generated/resources");

    // The same folder reached twice (a link in a build tree) is searched once.
    fs::remove(installation.Path() / "bin/resources");
    // The link can be made only after the real folder at that path is gone. Both paths now lead to
    // one folder, and the result keeps the earlier one, bin/resources.
    fs::create_directory_symlink(installation.Path() / "resources", installation.Path() / "bin/resources");
    EXPECT_EQ(insideInstallation(Platform::ResourceRootsFor(executable)),
              (std::vector<fs::path>{installation.Path() / "bin/resources",
                                     installation.Path() / "share/velkie/resources"}));
}

TEST(PlatformPreferences, KeepTheLastValidValue) {
    // Other tests of the same process may have changed them: only changes are checked.
    Platform::SetTargetFrameRate(120);
    EXPECT_EQ(Platform::TargetFrameRate(), 120);
    // Zero and 1001 are both refused with an error, and the 120 set before must survive.
    EXPECT_THROW(Platform::SetTargetFrameRate(0), EngineError);
    EXPECT_THROW(Platform::SetTargetFrameRate(1001), EngineError);
    EXPECT_EQ(Platform::TargetFrameRate(), 120);
    // Leaves a usual rate for the tests that follow.
    Platform::SetTargetFrameRate(60);

    Platform::SetNeverSleep(true);
    Platform::SetRunInBackground(true);
    EXPECT_TRUE(Platform::NeverSleep());
    EXPECT_TRUE(Platform::RunInBackground());
    Platform::SetNeverSleep(false);
    Platform::SetRunInBackground(false);
    EXPECT_FALSE(Platform::NeverSleep());
    EXPECT_FALSE(Platform::RunInBackground());
}

TEST(PlatformDevice, NamesTheDesktopDevice) {
    EXPECT_FALSE(Platform::IsMobilePlatform());
    EXPECT_FALSE(Platform::DeviceName().empty());
    EXPECT_FALSE(Platform::GraphicsDeviceName().empty());
    // The name is shared by the whole process, so it is set again at the end of the test.
    Platform::SetGraphicsDeviceName("llvmpipe");
    EXPECT_EQ(Platform::GraphicsDeviceName(), "llvmpipe");
    Platform::SetGraphicsDeviceName("software");
}

TEST(PlatformOpenURL, RefusesAddressesThatAreNotWebOrMail) {
    // Two of these begin with https but contain a space or a newline, so checking the scheme alone
    // is not enough. "--help" and "xdg-open" have no scheme at all.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://x.test/a b",
                            "https://x.test/\n", "", "xdg-open"})
        EXPECT_THROW(Platform::OpenURL(url), EngineError) << url;
}

TEST(PlatformOpenURL, ACapturedBrowserGetsOnlyCheckedAddressesAndIsPutBackAfterwards) {
    {
        testing::BrowserCapture outer;
        {
            // While both captures exist the inner one receives the links. When it ends, the outer
            // one takes over again.
            testing::BrowserCapture inner;
            Platform::OpenURL("https://velkie.test/download?os=linux");
            // The address is checked before the opener is called, so the capture's list must still
            // hold just the one link.
            EXPECT_THROW(Platform::OpenURL("file:///etc/passwd"), EngineError);
            EXPECT_EQ(inner.opened(), std::vector<std::string>{"https://velkie.test/download?os=linux"});
        }
        Platform::OpenURL("mailto:help@velkie.test");
        EXPECT_EQ(outer.opened(), std::vector<std::string>{"mailto:help@velkie.test"});
    }
    // The default opener is back: setting one now returns none.
    EXPECT_FALSE(Platform::SetBrowserOpener(nullptr));
}

}  // namespace
}  // namespace engine
