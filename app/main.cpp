// The velkie executable: a window by default; headless, offscreen screenshot and
// scripted modes for people and tools (see --help).
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/StopRequest.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();  // VELKIE_REPORT_TIMING counts from here
    velkie::AppOptions options;
    try {
        options = velkie::ParseAppOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "velkie: %s (try --help)\n", error.what());
        return 2;
    }
    if (options.help) {
        std::fputs(velkie::kAppHelp, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("velkie %s\n", engine::Platform::Version().c_str());
        return 0;
    }
    try {
        engine::Platform::Configure(engine::LaunchPaths::FromCommandLine(argc, argv));
        // Static: the signal handlers use it until the process ends.
        static velkie::StopRequest stop;
        velkie::RequestStopOnSignals(stop);
        return velkie::RunApp(options, stop, started);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velkie: %s\n", error.what());
        return 1;
    }
}
