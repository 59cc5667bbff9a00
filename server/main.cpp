// velkie-server: the companion services in the foreground.

#include <curl/curl.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "server/ServerApp.h"
#include "server/config/CommandLine.h"

namespace {

// Many players hold a game-server connection each.
void RaiseOpenFileLimit() {
    // Lifts the soft limit to the hard one, which a process may do without privileges. When either
    // call fails the old limit stays and the start goes on.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The settings file is the one named on the command line, else the one in VELKIE_SERVER_CONFIG if
// that is set and not empty; with neither, the settings start from empty text plus the
// environment.
server::ServerSettings ReadSettings(const server::CommandLine& line) {
    const server::EnvironmentMap environment = server::ProcessEnvironment();
    std::optional<std::string> file = line.configFile;
    if (!file) {
        if (const auto found = environment.find("VELKIE_SERVER_CONFIG");
            found != environment.end() && !found->second.empty())
            file = found->second;
    }
    server::ServerSettings settings = file ? server::ServerSettings::Load(*file, environment)
                                           : server::ServerSettings::FromText("", environment);
    // Set after the load, so that a value from the command line is the last one given for its key.
    if (line.listen) settings.Set("server.listen", *line.listen);
    if (line.tcpListen) settings.Set("server.tcp_listen", *line.tcpListen);
    if (line.dataDir) settings.Set("server.data_dir", *line.dataDir);
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    server::CommandLine line;
    try {
        line = server::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const server::UsageError& error) {
        // Exit status 2 marks a bad command line; a server that fails to start or run exits with
        // 1.
        std::cerr << "velkie-server: " << error.what() << "\n";
        return 2;
    }
    if (line.help) {
        std::cout << server::CommandLine::Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "velkie-server " << VELKIE_VERSION << "\n";
        return 0;
    }

    // Signals are taken by sigwait below, on this thread alone: block them before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit this mask, so SIGTERM and SIGINT stay pending for sigwait instead of
    // ending the process by their default action.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    RaiseOpenFileLimit();
    curl_global_init(CURL_GLOBAL_DEFAULT);

    // Declared outside the try block: both outlive the app that refers to them, and the catch
    // block can still log.
    server::StderrLog log;
    server::SystemClock clock;
    int status = 0;
    try {
        const server::ServerSettings settings = ReadSettings(line);
        server::ServerApp app(server::ServerConfig::FromSettings(settings, VELKIE_VERSION), clock, log);
        const server::ServerApp::Ports ports = app.Start();
        // One line a script can wait for and read the ports from.
        std::printf("velkie-server ready: http %d tcp %d chat %d\n", ports.http, ports.tcp.value_or(0),
                    ports.chat.value_or(0));
        // Into a pipe stdout is block-buffered, so without the flush the line would sit unread
        // while sigwait blocks.
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        log.Info(std::string("stopping on ") + (received == SIGTERM ? "SIGTERM" : "SIGINT"));
        app.Stop();
    } catch (const std::exception& error) {
        log.Error(error.what());
        status = 1;
    }
    // The app was destroyed on leaving the try block, so it is gone before curl is torn down,
    // after a failure as well.
    curl_global_cleanup();
    return status;
}
