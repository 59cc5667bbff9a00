#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Environment.h"

namespace engine {

/// Where the process keeps and finds its files, decided once at start-up from the
/// command line and the environment.
struct LaunchPaths {
    std::optional<std::filesystem::path> dataDir{};     ///< --data-dir
    std::optional<std::filesystem::path> configFile{};  ///< --config

    /// Takes "--data-dir DIR" and "--config FILE" (or "--data-dir=DIR", "--config=FILE")
    /// from the arguments after the program name; the last one given wins and other
    /// arguments are left to the caller. Raises EngineError when an option has no value.
    static LaunchPaths FromCommandLine(int argc, const char* const* argv);
};

/// The folder and settings file chosen from the launch options and the environment.
struct ResolvedPaths {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    /// True when the settings file was named (--config or $VELKIE_CONFIG), so its
    /// absence is an error; a default location may be missing.
    bool settingsFileNamed = false;
};

/// Application and device services: folders, version, device facts, the browser.
/// Configure is called once by main() (or a test) before anything reads a path.
/// Every member may be called from any thread.
class Platform {
public:
    /// Resolves the data folder (--data-dir, else $VELKIE_DATA_DIR, else
    /// $XDG_DATA_HOME/velkie, else ~/.local/share/velkie) and the settings file from the
    /// process environment. A test may call it again to start afresh.
    static void Configure(const LaunchPaths& paths);
    /// The same with the given environment instead of the process's.
    static void Configure(const LaunchPaths& paths, const Environment& environment);

    /// The decision Configure makes, without keeping it. Relative paths are made absolute
    /// against the current folder. Raises EngineError when no home folder is known.
    static ResolvedPaths ResolvePaths(const LaunchPaths& paths, const Environment& environment);

    /// The private data folder, created (owner-only) when missing. Other parts append
    /// "/log", "/Config/..." and so on. Raises EngineError before Configure, or when the
    /// folder cannot be created.
    static std::filesystem::path PersistentDataPath();
};

}  // namespace engine
