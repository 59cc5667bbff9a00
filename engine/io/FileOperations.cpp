/*
 * Passes each file operation straight to its POSIX call, leaving errno, retries and partial writes
 * to the caller. AtomicFileWriter reaches it through System() unless given another implementation.
 */
#include "engine/io/FileOperations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {
namespace {

class SystemFileOperations final : public FileOperations {
public:
    int CreateNew(const std::filesystem::path& path) override {
        // O_EXCL makes a taken name fail with EEXIST, which AtomicFileWriter answers by trying
        // another name.
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    ssize_t Write(int descriptor, const char* data, std::size_t size) override {
        return ::write(descriptor, data, size);
    }
    int SyncFile(int descriptor) override { return ::fsync(descriptor); }
    int Close(int descriptor) override { return ::close(descriptor); }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int Unlink(const std::filesystem::path& path) override { return ::unlink(path.c_str()); }
    int OpenFolder(const std::filesystem::path& path) override {
        return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    int SyncFolder(int descriptor) override { return ::fsync(descriptor); }
};

}  // namespace

FileOperations& FileOperations::System() {
    // Built on the first call, and thread-safely; writers keep a pointer to it, so it must stay
    // one long-lived object.
    static SystemFileOperations operations;
    return operations;
}

}  // namespace engine
