#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velkie {

/// What the command line asks the app to do.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;                            ///< no window, real time
    bool drive = false;                               ///< headless, manual clock, commands on stdin
    bool window = false;                              ///< with drive: in a real window, not offscreen
    std::optional<std::filesystem::path> screenshot;  ///< offscreen, write a PNG and exit
    double screenshotAfter = 3.0;                     ///< seconds of game time before the picture
    std::optional<std::string> scene;                 ///< start in this scene after the bootstrap
    long frames = -1;                                 ///< stop after this many frames (-1: never)
};

/// Reads the options after the program name. --data-dir, --config and --resources are left
/// to the platform's launch paths. Raises std::invalid_argument with a message for the
/// user on an unknown option or a missing or malformed value.
AppOptions ParseAppOptions(int argc, const char* const* argv);

extern const char* const kAppHelp;

}  // namespace velkie
