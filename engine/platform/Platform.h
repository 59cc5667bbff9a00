#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Environment.h"
#include "engine/platform/Settings.h"

namespace engine {

/// Where the process keeps and finds its files, decided once at start-up from the
/// command line and the environment.
struct LaunchPaths {
    std::optional<std::filesystem::path> dataDir{};     ///< --data-dir
    std::optional<std::filesystem::path> configFile{};  ///< --config
    std::vector<std::filesystem::path> resourceDirs{};  ///< --resources, in the order given

    /// Takes "--data-dir DIR", "--config FILE" and "--resources DIR" (or "--data-dir=DIR", ...)
    /// from the arguments after the program name; the last data folder and settings file given
    /// win, every resource folder counts, and other arguments are left to the caller. Raises
    /// EngineError when an option has no value.
    static LaunchPaths FromCommandLine(int argc, const char* const* argv);
};

/// The folder and settings file chosen from the launch options and the environment.
struct ResolvedPaths {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    /// True when the settings file was named (--config or $VELKIE_CONFIG), so its
    /// absence is an error; a default location may be missing.
    bool settingsFileNamed = false;
    /// Authors' resource folders, searched before the packaged ones: those of --resources in
    /// their order, then those of $VELKIE_RESOURCES (separated by ':').
    std::vector<std::filesystem::path> resourceFolders;
};

/// Application and device services: folders, deployment settings, version, device facts,
/// the browser and the main loop's preferences. Configure is called once by main() (or a
/// test) before anything reads a path or a setting. Every member may be called from any thread.
class Platform {
public:
    /// Resolves the data folder (--data-dir, else $VELKIE_DATA_DIR, else
    /// $XDG_DATA_HOME/velkie, else ~/.local/share/velkie) and the settings file (--config,
    /// else $VELKIE_CONFIG, else $XDG_CONFIG_HOME/velkie/settings.ini, else
    /// ~/.config/velkie/settings.ini) from the process environment, and loads the deployment
    /// settings. A settings file named by --config or $VELKIE_CONFIG must exist; a default
    /// one may be missing; so must every resource folder named by --resources or
    /// $VELKIE_RESOURCES. On any error nothing changes. A test may call it again to start afresh.
    static void Configure(const LaunchPaths& paths);
    /// The same with the given environment instead of the process's.
    static void Configure(const LaunchPaths& paths, const Environment& environment);
    /// Uses the given settings instead of reading a file (tests, embedding); the data
    /// folder is resolved as above.
    static void Configure(const LaunchPaths& paths, Settings settings);

    /// The decision Configure makes, without keeping it. Relative paths are made absolute
    /// against the current folder. Raises EngineError when no home folder is known or a named
    /// resource folder is not a folder.
    static ResolvedPaths ResolvePaths(const LaunchPaths& paths, const Environment& environment);

    /// The private data folder, created (owner-only) when missing. Other parts append
    /// "/log", "/Config/..." and so on. Raises EngineError before Configure, or when the
    /// folder cannot be created.
    static std::filesystem::path PersistentDataPath();

    /// The settings loaded by the last Configure; the pointer stays valid after a later
    /// Configure. Raises EngineError before Configure.
    static std::shared_ptr<const Settings> DeploymentSettings();

    /// Folders searched for resources, in order: the authors' folders of the last Configure
    /// (ResolvedPaths::resourceFolders), then the packaged ones.
    static std::vector<std::filesystem::path> ResourceRoots();
    /// The packaged folders, those that exist: "resources" beside the executable, "resources"
    /// and "share/velkie/resources" beside its folder (the build tree, a moved installation),
    /// and the installation prefix's "share/velkie/resources".
    static std::vector<std::filesystem::path> PackagedResourceRoots();
    /// The packaged folders for a given executable path.
    static std::vector<std::filesystem::path> ResourceRootsFor(const std::filesystem::path& executable);

    /// The version of this build ("0.1.0"), compared exactly with the game service's.
    static std::string Version();
    static bool IsMobilePlatform();

    /// Opens the address in the system browser (xdg-open, started directly: the address is
    /// one argument and never passes through a shell). Only http, https and mailto
    /// addresses are accepted (see CheckBrowserUrl); others, and a failure to start
    /// xdg-open, raise EngineError. Returns at once.
    static void OpenURL(std::string_view url);
    /// What OpenURL hands a checked address to; none (the default) starts xdg-open. Tests
    /// set one so that no browser starts; the address is still checked first. Returns the
    /// opener that was set before, to put back.
    using BrowserOpener = std::function<void(const std::string& url)>;
    static BrowserOpener SetBrowserOpener(BrowserOpener opener);

    /// 0..1, or -1 when unknown (no battery). With several batteries, their mean.
    static float BatteryLevel();
    /// The same, read from another power-supply folder than /sys/class/power_supply.
    static float BatteryLevel(const std::filesystem::path& powerSupplyRoot);

    /// The host name, or "unknown" when the system has none.
    static std::string DeviceName();
    /// "software" until the renderer names its device.
    static std::string GraphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    // Runtime preferences read by the main loop.
    /// Frames per second, 60 until set.
    static int TargetFrameRate();
    /// 1..1000; raises EngineError otherwise.
    static void SetTargetFrameRate(int framesPerSecond);
    /// True when the screen must not dim while the app runs.
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);
    /// Whether the window should fill the screen. A change asked for with SetFullScreen reaches the
    /// window at the next frame; the window's own changes (F11) are reported back with
    /// NoteFullScreen, which asks for nothing.
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    static void NoteFullScreen(bool fullScreen);
    /// Counts SetFullScreen calls, so the window knows when one asks it to change.
    static unsigned FullScreenRequests();
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
};

}  // namespace engine
