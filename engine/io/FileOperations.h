#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace engine {

/// The system calls that an atomic file replacement is made of. AtomicFileWriter goes through this
/// interface so that a test can fail any one step, or watch the order of the steps; the app uses
/// System(). Each call returns what its POSIX call returns: -1 with errno set on failure.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    /// open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666): a new file, never an existing one.
    virtual int CreateNew(const std::filesystem::path& path) = 0;
    /// write(2): may write fewer bytes than given.
    virtual ssize_t Write(int descriptor, const char* data, std::size_t size) = 0;
    /// fsync(2) of a file: its content reaches the disk.
    virtual int SyncFile(int descriptor) = 0;
    virtual int Close(int descriptor) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Unlink(const std::filesystem::path& path) = 0;
    /// open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC).
    virtual int OpenFolder(const std::filesystem::path& path) = 0;
    /// fsync(2) of a folder: a rename inside it reaches the disk.
    virtual int SyncFolder(int descriptor) = 0;

    /// The real calls. Stateless, shared by every writer.
    static FileOperations& System();
};

}  // namespace engine
