#include "engine/platform/Platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/Errors.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What Configure decided; the process has one data folder, like it has one environment.
struct Configuration {
    std::mutex mutex;
    std::optional<ResolvedPaths> paths;
};

Configuration& CurrentConfiguration() {
    static Configuration configuration;
    return configuration;
}

void CreatePrivateFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return;
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), error);
        if (error)
            throw EngineError("cannot create the folder " + folder.parent_path().string() + ": " +
                              error.message());
    }
    // Owner-only: the folder holds the player's save record and sign-in token.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw EngineError("cannot create the data folder " + folder.string() + ": " + std::strerror(errno));
    if (!fs::is_directory(folder, error))
        throw EngineError("the data folder " + folder.string() + " exists but is not a folder");
}

}  // namespace

void Platform::Configure(const LaunchPaths& paths) { Configure(paths, ProcessEnvironment()); }

void Platform::Configure(const LaunchPaths& paths, const Environment& environment) {
    ResolvedPaths resolved = ResolvePaths(paths, environment);
    Configuration& configuration = CurrentConfiguration();
    std::lock_guard lock(configuration.mutex);
    configuration.paths = std::move(resolved);
}

fs::path Platform::PersistentDataPath() {
    fs::path folder;
    {
        Configuration& configuration = CurrentConfiguration();
        std::lock_guard lock(configuration.mutex);
        if (!configuration.paths)
            throw EngineError(
                "Platform::PersistentDataPath was read before Platform::Configure; main() must call "
                "Platform::Configure(LaunchPaths::FromCommandLine(argc, argv)) first, and a test must "
                "configure a temporary dataDir");
        folder = configuration.paths->dataDir;
    }
    CreatePrivateFolder(folder);
    return folder;
}

}  // namespace engine
