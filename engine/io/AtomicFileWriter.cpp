#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/io/FileDescriptor.h"

namespace engine {
namespace {

// Small writes are gathered so that a file written line by line costs few system calls.
constexpr std::size_t kFlushThreshold = 64 * 1024;

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string RandomSuffix() {
    std::random_device source;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string suffix;
    for (int i = 0; i < 12; ++i) suffix += "0123456789abcdef"[digit(source)];
    return suffix;
}


}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : m_target(std::move(target)) {
    if (m_target.filename().empty()) {
        throw EngineError("Cannot write file " + Quoted(m_target) + ": the path names no file");
    }
    const std::filesystem::path folder = FolderOf(m_target);
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        throw EngineError("Cannot write file " + Quoted(m_target) +
                          ": creating its folder: " + folderError.message());
    }

    struct stat existing {};
    const bool keepMode = ::stat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    // A hidden name beside the target keeps the rename on one file system.
    const std::string prefix = "." + m_target.filename().string() + ".tmp-";
    for (int attempt = 0; attempt < 16 && m_descriptor < 0; ++attempt) {
        std::filesystem::path candidate = folder / (prefix + RandomSuffix());
        m_descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor >= 0) {
            m_temporary = std::move(candidate);
        } else if (errno != EEXIST) {
            Fail("creating a temporary file", errno);
        }
    }
    if (m_descriptor < 0) Fail("creating a temporary file", EEXIST);
    if (keepMode && ::fchmod(m_descriptor, existing.st_mode & 07777) != 0) {
        Fail("copying the permissions", errno);
    }
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_temporary(std::exchange(other.m_temporary, {})),
      m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_buffer(std::exchange(other.m_buffer, {})) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
    if (this != &other) {
        Discard();
        m_target = std::move(other.m_target);
        m_temporary = std::exchange(other.m_temporary, {});
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_buffer = std::exchange(other.m_buffer, {});
    }
    return *this;
}

void AtomicFileWriter::Write(std::string_view text) {
    if (!IsOpen()) throw EngineError("Cannot write file " + Quoted(m_target) + ": the writer is closed");
    m_buffer.append(text);
    if (m_buffer.size() >= kFlushThreshold) Flush();
}

void AtomicFileWriter::Flush() {
    std::size_t written = 0;
    while (written < m_buffer.size()) {
        const ssize_t count = ::write(m_descriptor, m_buffer.data() + written, m_buffer.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("writing", errno);
        }
        written += static_cast<std::size_t>(count);
    }
    m_buffer.clear();
}

void AtomicFileWriter::Close() {
    if (!IsOpen()) throw EngineError("Cannot write file " + Quoted(m_target) + ": the writer is closed");
    Flush();
    if (::fsync(m_descriptor) != 0) Fail("syncing", errno);

    // Opened before the rename so that nothing but the sync itself can fail after the target changed.
    FileDescriptor folder(::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) Fail("opening its folder", errno);

    const int descriptor = std::exchange(m_descriptor, -1);
    if (::close(descriptor) != 0) Fail("closing", errno);
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) Fail("replacing it", errno);
    m_temporary.clear();

    if (::fsync(folder.Get()) != 0) {
        const int error = errno;
        throw EngineError("File " + Quoted(m_target) +
                          " was replaced, but syncing its folder failed: " + ErrorText(error));
    }
}

void AtomicFileWriter::Fail(std::string_view action, int error) {
    Discard();
    throw EngineError("Cannot write file " + Quoted(m_target) + ": " + std::string(action) + ": " +
                      ErrorText(error));
}

void AtomicFileWriter::Discard() noexcept {
    if (m_descriptor >= 0) ::close(std::exchange(m_descriptor, -1));
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_buffer.clear();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    AtomicFileWriter writer(path);
    writer.Write(text);
    writer.Close();
}

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t mostBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file reads as usual.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        const int error = errno;
        if (error == ENOENT) throw NotFoundError("File not found: " + Quoted(path));
        throw EngineError("Cannot read file " + Quoted(path) + ": " + ErrorText(error));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        const int error = errno;
        throw EngineError("Cannot read file " + Quoted(path) + ": " + ErrorText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        throw EngineError("Cannot read file " + Quoted(path) + ": it is not a regular file");
    }
    const auto tooLarge = [&] {
        return FileTooLargeError("Cannot read file " + Quoted(path) + ": it holds more than " +
                                 std::to_string(mostBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > mostBytes) throw tooLarge();
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    while (true) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            throw EngineError("Cannot read file " + Quoted(path) + ": " + ErrorText(error));
        }
        // The file may have grown since it was measured.
        if (static_cast<std::size_t>(count) > mostBytes - content.size()) throw tooLarge();
        content.append(chunk, static_cast<std::size_t>(count));
    }
    return content;
}

}  // namespace engine
