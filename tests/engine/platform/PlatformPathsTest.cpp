/*
 * Checks how launch options and environment variables are turned into the data folder, the
 * settings file and the resource folders. ResolvePaths works these out from its arguments and
 * returns them, while Configure installs them for the whole process, where PersistentDataPath and
 * ResourceRoots read them. Because that state outlives a test, tests that read it call Configure
 * first, with a temporary folder. The command line parser that fills LaunchPaths is tested on its
 * own.
 */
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
    // The map replaces the process environment, so variables set on the developer's machine play
    // no part.
    return {{"HOME", temporary.Path().string()}};
}

// One row: the inputs to ResolvePaths and the data folder they must give. The name only labels a
// failure.
struct DataDirCase {
    const char* name;
    LaunchPaths launch;
    Environment environment;
    fs::path expected;
};

TEST(PlatformResolvePaths, ChoosesTheDataFolderInOrderOfPrecedence) {
    // Every source is set at once, so the folder that comes out shows which one wins.
    const Environment everything{
        {"VELKIE_DATA_DIR", "/env/data"}, {"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/player"}};
    // Folders from the option or VELKIE_DATA_DIR are used as they are, while XDG_DATA_HOME and the
    // home folder get an application subfolder. The last row is also normalised: "rel/.." cancels
    // out, although no "rel" folder needs to exist.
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
    // An explicit choice sets settingsFileNamed, whether it came from the option or from
    // VELKIE_CONFIG. Configure fails when a named file is missing but accepts a missing default
    // file, so the flag must be right.
    ResolvedPaths fromOption = Platform::ResolvePaths({.configFile = "/opt/s.ini"}, environment);
    EXPECT_EQ(fromOption.settingsFile, "/opt/s.ini");
    EXPECT_TRUE(fromOption.settingsFileNamed);

    ResolvedPaths fromVariable = Platform::ResolvePaths({}, environment);
    EXPECT_EQ(fromVariable.settingsFile, "/env/velkie.ini");
    EXPECT_TRUE(fromVariable.settingsFileNamed);

    // Default locations, by contrast, leave the flag false.
    ResolvedPaths fromXdg = Platform::ResolvePaths({}, {{"XDG_CONFIG_HOME", "/xdg/config"}});
    EXPECT_EQ(fromXdg.settingsFile, "/xdg/config/velkie/settings.ini");
    EXPECT_FALSE(fromXdg.settingsFileNamed);

    ResolvedPaths fromHome = Platform::ResolvePaths({}, {{"HOME", "/home/player"}});
    EXPECT_EQ(fromHome.settingsFile, "/home/player/.config/velkie/settings.ini");
    EXPECT_FALSE(fromHome.settingsFileNamed);
}

TEST(PlatformResolvePaths, PutsTheAuthorsResourceFoldersFirstInTheOrderGiven) {
    TemporaryFolder temporary;
    // Resource folders are checked for existence while resolving, so they have to be real.
    for (const char* name : {"a", "b", "c", "d"}) fs::create_directories(temporary.Path() / name);
    const auto folder = [&](const char* name) { return temporary.Path() / name; };
    // The value reads "c::d:", with one empty entry in the middle and one at the end.
    const Environment listed{{"HOME", "/home/player"},
                             {"VELKIE_RESOURCES", folder("c").string() + "::" + folder("d").string() + ":"}};

    // Giving b before a shows that the order is kept and not sorted.
    EXPECT_EQ(Platform::ResolvePaths({.resourceDirs = {folder("b"), folder("a")}}, listed).resourceFolders,
              (std::vector<fs::path>{folder("b"), folder("a"), folder("c"), folder("d")}))
        << "the command line's folders, then the variable's; empty entries name nothing";
    EXPECT_TRUE(Platform::ResolvePaths({}, {{"HOME", "/home/player"}}).resourceFolders.empty());

    std::ofstream(temporary.Path() / "file") << "not a folder";
    // Each message begins with the folder's last name, because the path before it changes from run
    // to run, and it names the option or variable to correct.
    const struct {
        LaunchPaths launch;
        Environment environment;
        std::string message;
    } refused[] = {
        {{.resourceDirs = {folder("missing")}}, {}, "missing (--resources) does not exist"},
        {{.resourceDirs = {folder("file")}}, {}, "file (--resources) is not a folder"},
        {{},
         {{"VELKIE_RESOURCES", folder("a").string() + ":" + folder("gone").string()}},
         "gone (VELKIE_RESOURCES) does not exist"},
    };
    for (const auto& test : refused) {
        // The row is const, so HOME is added to a copy. It gives the data folder and settings file
        // a default place, leaving the resource folder as the only bad input.
        Environment environment = test.environment;
        environment["HOME"] = "/home/player";
        try {
            Platform::ResolvePaths(test.launch, environment);
            // Reached only when ResolvePaths did not throw.
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

TEST(PlatformResourceRoots, SearchesTheConfiguredFoldersBeforeThePackagedOnes) {
    TemporaryFolder temporary;
    fs::create_directories(temporary.Path() / "story");
    Platform::Configure({.dataDir = temporary.Path() / "data", .resourceDirs = {temporary.Path() / "story"}},
                        IsolatedEnvironment(temporary));
    std::vector<fs::path> expected{temporary.Path() / "story"};
    // The packaged folders depend on where the tests run, so they are asked for and not written
    // out.
    for (const fs::path& packaged : Platform::PackagedResourceRoots()) expected.push_back(packaged);
    EXPECT_EQ(Platform::ResourceRoots(), expected);

    // A configuration that fails changes nothing.
    EXPECT_THROW(Platform::Configure(
                     {.dataDir = temporary.Path() / "data", .resourceDirs = {temporary.Path() / "missing"}},
                     IsolatedEnvironment(temporary)),
                 EngineError);
    EXPECT_EQ(Platform::ResourceRoots(), expected);

    // A new configuration replaces the earlier resource folders; it doesn't add to them.
    Platform::Configure({.dataDir = temporary.Path() / "data"}, IsolatedEnvironment(temporary));
    EXPECT_EQ(Platform::ResourceRoots(), Platform::PackagedResourceRoots());
}

TEST(LaunchPathsFromCommandLine, ReadsBothOptionFormsAndLeavesOthers) {
    // The repeated --data-dir shows that the last value wins, while repeated --resources add up in
    // order. Unknown options such as --headless are passed over, and "--" ends the options, so the
    // --config after it is not read.
    const char* arguments[] = {"velkie",          "--headless", "--data-dir",      "/a",
                               "--resources",     "/r1",        "--config=/c.ini", "--data-dir=/b",
                               "--resources=/r2", "--",         "--config",        "/ignored"};
    const LaunchPaths paths = LaunchPaths::FromCommandLine(std::size(arguments), arguments);
    EXPECT_EQ(paths.dataDir, fs::path("/b"));
    EXPECT_EQ(paths.configFile, fs::path("/c.ini"));
    EXPECT_EQ(paths.resourceDirs, (std::vector<fs::path>{"/r1", "/r2"}));

    const char* none[] = {"velkie", "--version"};
    const LaunchPaths empty = LaunchPaths::FromCommandLine(std::size(none), none);
    // Options that weren't given stay unset, which lets ResolvePaths go on to the environment.
    EXPECT_FALSE(empty.dataDir);
    EXPECT_FALSE(empty.configFile);
    EXPECT_TRUE(empty.resourceDirs.empty());
}

TEST(LaunchPathsFromCommandLine, RejectsAnOptionWithoutValue) {
    const char* missing[] = {"velkie", "--data-dir"};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(missing), missing), EngineError);
    const char* empty[] = {"velkie", "--config="};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(empty), empty), EngineError);
    // Without this check "--config" would be taken as the data folder and the real mistake would
    // go unnoticed.
    const char* forgotten[] = {"velkie", "--data-dir", "--config", "/c.ini"};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(forgotten), forgotten), EngineError);
    const char* noFolder[] = {"velkie", "--resources"};
    EXPECT_THROW(LaunchPaths::FromCommandLine(std::size(noFolder), noFolder), EngineError);
}

TEST(PlatformPersistentDataPath, CreatesAMissingPrivateFolderAndRecreatesItWhenRemoved) {
    TemporaryFolder temporary;
    // The parent folder is missing too, so both levels have to be created.
    const fs::path dataDir = temporary.Path() / "nested/velkie";
    Platform::Configure({.dataDir = dataDir}, IsolatedEnvironment(temporary));

    EXPECT_EQ(Platform::PersistentDataPath(), dataDir);
    ASSERT_TRUE(fs::is_directory(dataDir));
    struct stat status {};
    ASSERT_EQ(::stat(dataDir.c_str(), &status), 0);
    // Only the owner may read, write or enter the folder. The mask removes the file type bits,
    // which st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // The folder is removed behind the platform's back. The next call must notice and create it
    // again, so having created it once is not enough.
    fs::remove_all(dataDir);
    EXPECT_EQ(Platform::PersistentDataPath(), dataDir);
    EXPECT_TRUE(fs::is_directory(dataDir));
}

TEST(PlatformPersistentDataPath, RaisesWhenAFileStandsInTheWay) {
    TemporaryFolder temporary;
    const fs::path blocked = temporary.Path() / "velkie";
    std::ofstream(blocked) << "not a folder";
    // Configure accepts a path that is already a file. The error comes when the data folder is
    // first asked for.
    Platform::Configure({.dataDir = blocked}, IsolatedEnvironment(temporary));
    EXPECT_THROW(Platform::PersistentDataPath(), EngineError);
}

TEST(PlatformConfigure, ReadsTheDataFolderFromTheGivenEnvironment) {
    TemporaryFolder temporary;
    Environment environment = IsolatedEnvironment(temporary);
    // The variable names the data folder itself, so no subfolder is appended.
    environment["VELKIE_DATA_DIR"] = temporary.Path().string();
    Platform::Configure({}, environment);
    EXPECT_EQ(Platform::PersistentDataPath(), temporary.Path());
}

}  // namespace
}  // namespace engine
