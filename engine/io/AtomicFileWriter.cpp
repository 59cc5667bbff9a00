#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/io/FileDescriptor.h"
#include "engine/io/TemporaryFileName.h"

namespace engine {
namespace {

// Small writes are gathered so that a file written line by line costs few system calls.
constexpr std::size_t kFlushThreshold = 64 * 1024;
constexpr int kNameAttempts = 16;

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Holds the temporary file against RemoveLeftoverTemporaryFiles for the writer's whole life. Where the
// file system has no locks the write goes on unguarded: only a clean-up running beside it could harm it.
void LockAgainstCleanUp(int descriptor) {
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// A clean-up may have removed the file between its creation and the lock.
bool StillLinked(int descriptor) {
    struct stat info {};
    return ::fstat(descriptor, &info) != 0 || info.st_nlink > 0;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileOperations& operations)
    : m_target(std::move(target)), m_operations(&operations) {
    if (m_target.filename().empty()) {
        throw EngineError("Cannot write file " + Quoted(m_target) + ": the path names no file");
    }
    std::error_code folderError;
    std::filesystem::create_directories(FolderOf(m_target), folderError);
    if (folderError) {
        throw EngineError("Cannot write file " + Quoted(m_target) +
                          ": creating its folder: " + folderError.message());
    }

    struct stat existing {};
    const bool keepMode = ::stat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    CreateTemporary(keepMode, existing.st_mode & 07777);
}

void AtomicFileWriter::CreateTemporary(bool keepMode, unsigned mode) {
    for (int attempt = 0; attempt < kNameAttempts && m_descriptor < 0; ++attempt) {
        std::filesystem::path candidate = NewTemporaryPathFor(m_target);
        const int descriptor = m_operations->CreateNew(candidate);
        if (descriptor < 0) {
            if (errno != EEXIST) Fail("creating a temporary file", errno);
            continue;
        }
        LockAgainstCleanUp(descriptor);
        if (!StillLinked(descriptor)) {
            m_operations->Close(descriptor);
            continue;
        }
        m_descriptor = descriptor;
        m_temporary = std::move(candidate);
    }
    if (m_descriptor < 0) Fail("creating a temporary file", EEXIST);
    if (keepMode && ::fchmod(m_descriptor, mode) != 0) Fail("copying the permissions", errno);
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_operations(other.m_operations),
      m_temporary(std::exchange(other.m_temporary, {})),
      m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_buffer(std::exchange(other.m_buffer, {})) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
    if (this != &other) {
        Discard();
        m_target = std::move(other.m_target);
        m_operations = other.m_operations;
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
        const ssize_t count =
            m_operations->Write(m_descriptor, m_buffer.data() + written, m_buffer.size() - written);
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
    // Without this sync a crash soon after the rename can leave the target empty: the rename may reach
    // the disk before the data does.
    if (m_operations->SyncFile(m_descriptor) != 0) Fail("syncing", errno);

    // Opened before the rename so that nothing but closing and syncing can fail after the target changed.
    FileDescriptor folder(m_operations->OpenFolder(FolderOf(m_target)));
    if (folder.Get() < 0) Fail("opening its folder", errno);

    // Renamed while still open, so that the lock keeps a clean-up away up to the last moment.
    if (m_operations->Rename(m_temporary, m_target) != 0) Fail("replacing it", errno);
    m_temporary.clear();

    std::string unfinished;
    if (m_operations->Close(std::exchange(m_descriptor, -1)) != 0)
        unfinished = "closing it failed: " + ErrorText(errno);
    if (m_operations->SyncFolder(folder.Get()) != 0 && unfinished.empty()) {
        unfinished = "syncing its folder failed: " + ErrorText(errno);
    }
    if (!unfinished.empty())
        throw EngineError("File " + Quoted(m_target) + " was replaced, but " + unfinished);
}

void AtomicFileWriter::Fail(std::string_view action, int error) {
    Discard();
    throw EngineError("Cannot write file " + Quoted(m_target) + ": " + std::string(action) + ": " +
                      ErrorText(error));
}

void AtomicFileWriter::Discard() noexcept {
    // Removed before it is closed, while the lock still keeps a clean-up off it.
    if (!m_temporary.empty()) m_operations->Unlink(m_temporary);
    m_temporary.clear();
    if (m_descriptor >= 0) m_operations->Close(std::exchange(m_descriptor, -1));
    m_buffer.clear();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         FileOperations& operations) {
    AtomicFileWriter writer(path, operations);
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
