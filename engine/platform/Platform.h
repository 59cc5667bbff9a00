#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where the process keeps and finds its files, decided once at start-up from the
/// command line and the environment.
struct LaunchPaths {
    std::optional<std::filesystem::path> dataDir;     ///< --data-dir
    std::optional<std::filesystem::path> configFile;  ///< --config
};

/// Application and device services: folders, version, device facts, the browser.
/// Configure is called once by main() (or a test) before anything reads a path.
class Platform {
public:
    /// Resolves the data folder (--data-dir, else $VELKIE_DATA_DIR, else
    /// $XDG_DATA_HOME/velkie, else ~/.local/share/velkie), the settings file and the
    /// resource folders; loads the deployment settings.
    static void Configure(const LaunchPaths& paths);

    /// The private data folder, created when missing. Other parts append "/log",
    /// "/Config/..." and so on.
    static std::filesystem::path PersistentDataPath();

    /// Folders searched for packaged resources, in order.
    static std::vector<std::filesystem::path> ResourceRoots();

    static std::string Version();
    static bool IsMobilePlatform();

    /// Opens the address in the system browser (xdg-open). Only http and https.
    static void OpenURL(std::string_view url);

    /// 0..1, or -1 when unknown (no battery).
    static float BatteryLevel();
    static std::string DeviceName();
    static std::string GraphicsDeviceName();

    // Runtime preferences read by the main loop.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// True when the screen must not dim while the app runs.
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
};

}  // namespace engine
