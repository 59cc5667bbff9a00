#include "engine/io/LeftoverTemporaryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/io/FileDescriptor.h"
#include "engine/io/TemporaryFileName.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Warn(const fs::path& file, std::string_view action, int error) {
    Debug::LogWarning("Leftover temporary file '" + file.string() + "' " + std::string(action) + ": " +
                      std::error_code(error, std::generic_category()).message());
}

bool SameFile(const struct stat& left, const struct stat& right) {
    return left.st_dev == right.st_dev && left.st_ino == right.st_ino;
}

void RemoveIfAbandoned(const fs::path& file, LeftoverCleanUp& result) {
    // Looked at before it is opened: opening a device or a pipe can block or act on it.
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;

    FileDescriptor held(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (held.Get() < 0) {
        // Gone meanwhile: its writer finished.
        if (errno != ENOENT) Warn(file, "cannot be opened", errno);
        return;
    }
    struct stat opened {};
    if (::fstat(held.Get(), &opened) != 0 || !SameFile(named, opened)) return;

    // A live writer holds its lock until the file is renamed or removed.
    if (::flock(held.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ++result.filesInUse;
        } else {
            Warn(file, "cannot be locked, so it is kept", errno);
        }
        return;
    }
    // The name may have been given to another file between the open and the lock.
    struct stat locked {};
    if (::lstat(file.c_str(), &locked) != 0 || !SameFile(locked, opened)) return;
    if (::unlink(file.c_str()) != 0) {
        Warn(file, "cannot be removed", errno);
        return;
    }
    ++result.removedFiles;
    result.removedBytes += static_cast<std::uintmax_t>(opened.st_size);
}

}  // namespace

LeftoverCleanUp RemoveLeftoverTemporaryFiles(const fs::path& folder) {
    LeftoverCleanUp result;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (IsTemporaryFileName(entry->path().filename().string())) RemoveIfAbandoned(entry->path(), result);
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        Debug::LogWarning("Looking for leftover temporary files in '" + folder.string() +
                          "' failed: " + error.message());
    }
    if (result.removedFiles > 0) {
        Debug::Log("Removed the temporary files of interrupted writes in '" + folder.string() +
                   "': " + std::to_string(result.removedFiles) + " (" + std::to_string(result.removedBytes) +
                   " bytes)");
    }
    return result;
}

}  // namespace engine
