/*
 * Keeps the process-wide settings, paths and switches behind static functions. Configure resolves
 * the paths, obtains the settings and publishes both; PersistentDataPath and DeploymentSettings
 * throw until that has happened. The other functions work without it. Shared state lives in one
 * PlatformState, with a mutex for the compound members and atomics for the simple switches. Work
 * on the disk and calls to a browser opener happen after the mutex is released.
 */
#include "engine/platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/platform/BrowserUrl.h"
#include "engine/platform/ChildProcess.h"

#ifndef VELKIE_VERSION
#error "VELKIE_VERSION must be defined by the build"
#endif
#ifndef VELKIE_INSTALL_PREFIX
#error "VELKIE_INSTALL_PREFIX must be defined by the build"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// What Configure decided and what the app set at run time; the process has one data
// folder and one screen, as it has one environment.
struct PlatformState {
    // Guards paths, settings, graphicsDeviceName and browserOpener; the atomics are read and
    // written without it.
    std::mutex mutex;
    std::optional<ResolvedPaths> paths;
    std::shared_ptr<const Settings> settings;
    std::string graphicsDeviceName = "software";
    std::atomic<int> targetFrameRate{60};
    std::atomic<bool> neverSleep{false};
    std::atomic<bool> runInBackground{false};
    std::atomic<bool> fullScreen{false};
    std::atomic<unsigned> fullScreenRequests{0};
    Platform::BrowserOpener browserOpener;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

[[noreturn]] void RaiseNotConfigured(std::string_view what) {
    throw EngineError("Platform::" + std::string(what) +
                      " was read before Platform::Configure; main() must call "
                      "Platform::Configure(LaunchPaths::FromCommandLine(argc, argv)) first, and a test "
                      "must configure a temporary dataDir");
}

// Runs only after resolving and loading have succeeded, so a Configure that throws leaves the
// earlier configuration in place.
void Publish(ResolvedPaths paths, std::shared_ptr<const Settings> settings) {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    state.paths = std::move(paths);
    state.settings = std::move(settings);
}

void CreatePrivateFolder(const fs::path& folder) {
    std::error_code error;
    // A folder that is already there is accepted as it is; its permissions are not changed.
    if (fs::is_directory(folder, error)) return;
    if (folder.has_parent_path()) {
        // mkdir makes one level only, so the parents come first, with the default permissions.
        fs::create_directories(folder.parent_path(), error);
        if (error)
            throw EngineError("cannot create the folder " + folder.parent_path().string() + ": " +
                              error.message());
    }
    // Owner-only: the folder holds the player's save record and sign-in token.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw EngineError("cannot create the data folder " + folder.string() + ": " + std::strerror(errno));
    // EEXIST may mean that another process created the folder in the meantime or that a plain file
    // has the name; this tells the two apart.
    if (!fs::is_directory(folder, error))
        throw EngineError("the data folder " + folder.string() + " exists but is not a folder");
}

}  // namespace

void Platform::Configure(const LaunchPaths& paths) { Configure(paths, ProcessEnvironment()); }

void Platform::Configure(const LaunchPaths& paths, const Environment& environment) {
    // The paths come first because the settings file is one of them.
    ResolvedPaths resolved = ResolvePaths(paths, environment);
    auto settings = std::make_shared<const Settings>(
        Settings::Load(resolved.settingsFile, environment, resolved.settingsFileNamed));
    Publish(std::move(resolved), std::move(settings));
}

// The given settings are used directly; the settings file is resolved but not read.
void Platform::Configure(const LaunchPaths& paths, Settings settings) {
    ResolvedPaths resolved = ResolvePaths(paths, ProcessEnvironment());
    Publish(std::move(resolved), std::make_shared<const Settings>(std::move(settings)));
}

fs::path Platform::PersistentDataPath() {
    fs::path folder;
    {
        PlatformState& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.paths) RaiseNotConfigured("PersistentDataPath");
        // The path is copied under the lock so that slow disk work does not hold up other threads.
        folder = state.paths->dataDir;
    }
    // Done on each call, so a data folder deleted while the program runs is made again.
    CreatePrivateFolder(folder);
    return folder;
}

std::shared_ptr<const Settings> Platform::DeploymentSettings() {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.settings) RaiseNotConfigured("DeploymentSettings");
    // Callers share an immutable object: one they already hold stays valid and unchanged after a
    // later Configure.
    return state.settings;
}

// For /opt/x/bin/app the candidates are /opt/x/bin/resources, then resources, generated/resources
// and share/velkie/resources under /opt/x, and last the install prefix. Those that are not folders
// are left out and the order is kept.
std::vector<fs::path> Platform::ResourceRootsFor(const fs::path& executable) {
    std::vector<fs::path> candidates;
    if (!executable.empty()) {
        const fs::path folder = executable.parent_path();
        candidates.push_back(folder / "resources");
        candidates.push_back(folder.parent_path() / "resources");
        // Content that tools/ generate at build time (sounds, frames) sits beside it.
        candidates.push_back(folder.parent_path() / "generated/resources");
        candidates.push_back(folder.parent_path() / "share/velkie/resources");
    }
    candidates.push_back(fs::path(VELKIE_INSTALL_PREFIX) / "share/velkie/resources");

    std::vector<fs::path> roots;
    std::vector<fs::path> seen;
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (!fs::is_directory(candidate, error)) continue;
        // Comparing resolved paths catches one folder reached in two ways, such as an executable
        // running from the install prefix or through a link.
        const fs::path canonical = fs::weakly_canonical(candidate, error);
        if (error || std::find(seen.begin(), seen.end(), canonical) != seen.end()) continue;
        seen.push_back(canonical);
        // The path is returned as it was built, with its links unresolved; the resolved form
        // serves only the comparison.
        roots.push_back(candidate.lexically_normal());
    }
    return roots;
}

// Folders named by the user come before the packaged ones. Before Configure only the packaged ones
// are returned.
std::vector<fs::path> Platform::ResourceRoots() {
    std::vector<fs::path> roots;
    {
        PlatformState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.paths) roots = state.paths->resourceFolders;
    }
    // The call returns a copy of its static list, so moving out of it leaves the cached paths
    // intact.
    for (fs::path& packaged : PackagedResourceRoots()) roots.push_back(std::move(packaged));
    return roots;
}

std::vector<fs::path> Platform::PackagedResourceRoots() {
    // The executable does not move while it runs.
    static const std::vector<fs::path> roots = [] {
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        // If the link cannot be read, the empty path leaves the install prefix as the only
        // candidate.
        return ResourceRootsFor(error ? fs::path() : executable);
    }();
    return roots;
}

std::string Platform::Version() { return VELKIE_VERSION; }

bool Platform::IsMobilePlatform() { return false; }

void Platform::OpenURL(std::string_view url) {
    // The check comes before the choice of opener, so a replacement set by SetBrowserOpener
    // receives only accepted addresses too.
    CheckBrowserUrl(url);
    Platform::BrowserOpener opener;
    {
        PlatformState& state = State();
        std::lock_guard lock(state.mutex);
        // A copy is called after unlocking; under the lock, an opener that used a mutex-guarded
        // Platform function would deadlock.
        opener = state.browserOpener;
    }
    if (opener) {
        opener(std::string(url));
        return;
    }
    // A failed start throws, but how xdg-open ends is not seen, because the child is detached at
    // once.
    ChildProcess::Start("xdg-open", {std::string(url)}).Detach();
}

// Returns the opener that was set before so the caller can restore it; an empty one brings back
// xdg-open.
Platform::BrowserOpener Platform::SetBrowserOpener(BrowserOpener opener) {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.browserOpener, std::move(opener));
}

std::string Platform::DeviceName() {
    char name[256] = {};
    // The last byte is kept back and stays zero, so the name is terminated even when gethostname
    // cuts it short.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
    return name;
}

std::string Platform::GraphicsDeviceName() {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    return state.graphicsDeviceName;
}

void Platform::SetGraphicsDeviceName(std::string name) {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    state.graphicsDeviceName = std::move(name);
}

int Platform::TargetFrameRate() { return State().targetFrameRate; }

void Platform::SetTargetFrameRate(int framesPerSecond) {
    // Checked before storing, so a refused value leaves the current rate as it was.
    if (framesPerSecond < 1 || framesPerSecond > 1000)
        throw EngineError("the target frame rate must be 1 to 1000 frames per second, not " +
                          std::to_string(framesPerSecond));
    State().targetFrameRate = framesPerSecond;
}

bool Platform::FullScreen() { return State().fullScreen; }
void Platform::SetFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
    // Counted after the new state is stored, so a thread that sees the higher count also sees that
    // state or a later one. Asking for the current state counts as well.
    ++State().fullScreenRequests;
}
// Records the state without counting a request, unlike SetFullScreen, so watchers of the counter
// do not take it for a new wish.
void Platform::NoteFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }
unsigned Platform::FullScreenRequests() { return State().fullScreenRequests; }
bool Platform::NeverSleep() { return State().neverSleep; }
void Platform::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }
bool Platform::RunInBackground() { return State().runInBackground; }
void Platform::SetRunInBackground(bool run) { State().runInBackground = run; }

}  // namespace engine
