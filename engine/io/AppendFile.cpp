/*
 * Appends text to a file through a descriptor that closes itself on return or throw. The file's
 * size decides whether the header goes in front, and a failed system call ends in FailAppend.
 */
#include "engine/io/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/core/Errors.h"
#include "engine/io/FileDescriptor.h"

namespace engine {
namespace {

[[noreturn]] void FailAppend(const std::filesystem::path& path, int error) {
    // The error code comes in by value, so building the message cannot disturb it through errno.
    throw EngineError("Cannot append to file '" + path.string() +
                      "': " + std::error_code(error, std::generic_category()).message());
}

}  // namespace

void AppendToFile(const std::filesystem::path& path, std::string_view text,
                  std::string_view headerOfNewFile) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (file.Get() < 0) FailAppend(path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) FailAppend(path, errno);

    // Joined in one buffer, header and text normally leave in a single write.
    std::string bytes;
    if (info.st_size == 0) bytes.append(headerOfNewFile);
    bytes.append(text);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            FailAppend(path, errno);
        }
        // After a partial write the rest follows: with 13 bytes and 8 taken, the next call starts
        // at offset 8 and offers 5.
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace engine
