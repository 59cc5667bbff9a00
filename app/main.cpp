// The velkie executable. For now it runs the engine headless: the window, the
// scenes and the scripted driver arrive with the interface layer.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;  // set by SIGINT/SIGTERM, read by the loop

void RequestStop(int) { g_stop = 1; }

constexpr std::string_view kHelp =
    "Usage: velkie [options]\n"
    "\n"
    "  --headless        run without a window (the only mode for now)\n"
    "  --data-dir DIR    keep the player's data in DIR\n"
    "                    (default $VELKIE_DATA_DIR, else $XDG_DATA_HOME/velkie)\n"
    "  --config FILE     read deployment settings from FILE\n"
    "                    (default $VELKIE_CONFIG, else $XDG_CONFIG_HOME/velkie/settings.ini)\n"
    "  --frames N        stop after N frames\n"
    "  --version         print the version and exit\n"
    "  --help            print this text and exit\n";

struct Options {
    long frames = -1;
};

// Returns false when main should exit at once with `exitCode`.
bool ParseOptions(int argc, char** argv, Options& options, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(kHelp.data(), stdout);
            exitCode = 0;
            return false;
        }
        if (argument == "--version") {
            std::printf("velkie %s\n", engine::Platform::Version().c_str());
            exitCode = 0;
            return false;
        }
        if (argument == "--headless") continue;
        if (argument == "--data-dir" || argument == "--config") {
            ++i;  // taken by LaunchPaths
            continue;
        }
        if (argument.starts_with("--data-dir=") || argument.starts_with("--config=")) continue;
        if (argument == "--frames" && i + 1 < argc) {
            options.frames = std::stol(argv[++i]);
            continue;
        }
        std::fprintf(stderr, "velkie: unknown option '%s' (try --help)\n", argv[i]);
        exitCode = 2;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options;
        int exitCode = 0;
        if (!ParseOptions(argc, argv, options, exitCode)) return exitCode;
        engine::Platform::Configure(engine::LaunchPaths::FromCommandLine(argc, argv));

        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        engine::Engine engine(engine::EngineOptions{nullptr, engine::Platform::ResourceRoots(), 2});
        engine::Debug::Log("Velkie " + engine::Platform::Version() + " running headless; data folder " +
                           engine::Platform::PersistentDataPath().string());

        const auto start = std::chrono::steady_clock::now();
        for (long frame = 0; !g_stop && frame != options.frames; ++frame) {
            engine.Frame();
            const auto period = std::chrono::duration<double>(1.0 / engine::Platform::TargetFrameRate());
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      period * static_cast<double>(frame + 1)));
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velkie: %s\n", error.what());
        return 1;
    }
}
