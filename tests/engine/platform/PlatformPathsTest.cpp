#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using TemporaryFolder = testing_support::TempDir;

// Keeps Configure away from the real home folder's settings file.
Environment IsolatedEnvironment(const TemporaryFolder& temporary) {
    return {{"HOME", temporary.Path().string()}};
}

struct DataDirCase {
    const char* name;
    LaunchPaths launch;
    Environment environment;
    fs::path expected;
};

TEST(PlatformResolvePaths, ChoosesTheDataFolderInOrderOfPrecedence) {
    const Environment everything{
        {"VELKIE_DATA_DIR", "/env/data"}, {"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/player"}};
    const DataDirCase cases[] = {
        {"option first", {.dataDir = "/opt/data"}, everything, "/opt/data"},
        {"then VELKIE_DATA_DIR", {}, everything, "/env/data"},
        {"empty variable is unset",
         {},
         {{"VELKIE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg/data"}},
         "/xdg/data/velkie"},
        {"then XDG_DATA_HOME", {}, {{"XDG_DATA_HOME", "/xdg/data/"}, {"HOME", "/h"}}, "/xdg/data/velkie"},
        {"relative XDG_DATA_HOME is ignored",
         {},
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/player"}},
         "/home/player/.local/share/velkie"},
        {"then the home folder", {}, {{"HOME", "/home/player"}}, "/home/player/.local/share/velkie"},
        {"relative option is made absolute", {.dataDir = "rel/../data"}, {}, fs::current_path() / "data"},
    };
    for (const DataDirCase& test : cases)
        EXPECT_EQ(Platform::ResolvePaths(test.launch, test.environment).dataDir, test.expected) << test.name;
}

TEST(PlatformResolvePaths, ChoosesTheSettingsFileAndKnowsWhetherItWasNamed) {
    const Environment environment{
        {"VELKIE_CONFIG", "/env/velkie.ini"}, {"XDG_CONFIG_HOME", "/xdg/config"}, {"HOME", "/home/player"}};
    ResolvedPaths fromOption = Platform::ResolvePaths({.configFile = "/opt/s.ini"}, environment);
    EXPECT_EQ(fromOption.settingsFile, "/opt/s.ini");
    EXPECT_TRUE(fromOption.settingsFileNamed);

    ResolvedPaths fromVariable = Platform::ResolvePaths({}, environment);
    EXPECT_EQ(fromVariable.settingsFile, "/env/velkie.ini");
    EXPECT_TRUE(fromVariable.settingsFileNamed);

    ResolvedPaths fromXdg = Platform::ResolvePaths({}, {{"XDG_CONFIG_HOME", "/xdg/config"}});
    EXPECT_EQ(fromXdg.settingsFile, "/xdg/config/velkie/settings.ini");
    EXPECT_FALSE(fromXdg.settingsFileNamed);

    ResolvedPaths fromHome = Platform::ResolvePaths({}, {{"HOME", "/home/player"}});
    EXPECT_EQ(fromHome.settingsFile, "/home/player/.config/velkie/settings.ini");
    EXPECT_FALSE(fromHome.settingsFileNamed);
}

TEST(LaunchPathsFromCommandLine, ReadsBothOptionFormsAndLeavesOthers) {
    const char* arguments[] = {"velkie",        "--headless", "--data-dir", "/a",      "--config=/c.ini",
                               "--data-dir=/b", "--",         "--config",   "/ignored"};
    const LaunchPaths paths = LaunchPaths::FromCommandLine(std::size(arguments), arguments);
    EXPECT_EQ(paths.dataDir, fs::path("/b"));
    EXPECT_EQ(paths.configFile, fs::path("/c.ini"));

    const char* none[] = {"velkie", "--version"};
    const LaunchPaths empty = LaunchPaths::FromCommandLine(std::size(none), none);
    EXPECT_FALSE(empty.dataDir);
    EXPECT_FALSE(empty.configFile);
}

TEST(LaunchPathsFromCommandLine, RejectsAnOptionWithoutValue) {
    const char* missing[] = {"velkie", "--data-dir"};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(missing), missing), EngineError);
    const char* empty[] = {"velkie", "--config="};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(empty), empty), EngineError);
    const char* forgotten[] = {"velkie", "--data-dir", "--config", "/c.ini"};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(forgotten), forgotten), EngineError);
}

TEST(PlatformPersistentDataPath, CreatesAMissingPrivateFolderAndRecreatesItWhenRemoved) {
    TemporaryFolder temporary;
    const fs::path dataDir = temporary.Path() / "nested/velkie";
    Platform::Configure({.dataDir = dataDir}, IsolatedEnvironment(temporary));

    EXPECT_EQ(Platform::PersistentDataPath(), dataDir);
    ASSERT_TRUE(fs::is_directory(dataDir));
    struct stat status {};
    ASSERT_EQ(::stat(dataDir.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    fs::remove_all(dataDir);
    EXPECT_EQ(Platform::PersistentDataPath(), dataDir);
    EXPECT_TRUE(fs::is_directory(dataDir));
}

TEST(PlatformPersistentDataPath, RaisesWhenAFileStandsInTheWay) {
    TemporaryFolder temporary;
    const fs::path blocked = temporary.Path() / "velkie";
    std::ofstream(blocked) << "not a folder";
    Platform::Configure({.dataDir = blocked}, IsolatedEnvironment(temporary));
    EXPECT_THROW(Platform::PersistentDataPath(), EngineError);
}

TEST(PlatformConfigure, ReadsTheDataFolderFromTheGivenEnvironment) {
    TemporaryFolder temporary;
    Environment environment = IsolatedEnvironment(temporary);
    environment["VELKIE_DATA_DIR"] = temporary.Path().string();
    Platform::Configure({}, environment);
    EXPECT_EQ(Platform::PersistentDataPath(), temporary.Path());
}

}  // namespace
}  // namespace engine
