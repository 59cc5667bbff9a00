#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/io/FileOperations.h"

namespace engine {

/// Replaces a file whole. Writes go to a temporary file beside the target; Close() flushes it to the
/// disk and renames it over the target, so readers (and a crash) see either the old file or the new one,
/// never half of either. The target's folder is created when missing. A target that already exists keeps
/// its permission bits; a new one gets the usual 0666 less the umask.
///
/// Every failure raises engine::EngineError naming the target; the old target is then left as it was.
/// A writer destroyed without a successful Close() (for example while an exception unwinds) removes its
/// temporary file and leaves the target untouched. A process killed mid-write leaves its temporary file
/// behind (see RemoveLeftoverTemporaryFiles); while the writer lives, the file is locked (flock) so that
/// a clean-up never takes it.
class AtomicFileWriter {
public:
    /// `operations` carries out the writer's system calls and must outlive the writer; tests pass their
    /// own to fail or watch a step.
    explicit AtomicFileWriter(std::filesystem::path target,
                              FileOperations& operations = FileOperations::System());
    ~AtomicFileWriter();

    AtomicFileWriter(AtomicFileWriter&& other) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view text);

    /// Flushes and syncs the temporary file, moves it over the target, then syncs the folder.
    /// After it returns or raises, the writer is closed; writing or closing again raises.
    /// The folder is opened before the rename, so the only failures that can follow the rename are
    /// closing the file and the final folder sync: the new content is then in place, but not known to
    /// be on the disk, and the error says so.
    void Close();

    bool IsOpen() const { return m_descriptor >= 0; }
    const std::filesystem::path& TargetPath() const { return m_target; }

private:
    void CreateTemporary(bool keepMode, unsigned mode);
    void Flush();
    [[noreturn]] void Fail(std::string_view action, int error);
    void Discard() noexcept;

    std::filesystem::path m_target;
    FileOperations* m_operations;
    std::filesystem::path m_temporary;
    int m_descriptor = -1;
    std::string m_buffer;
};

/// Replaces the file at `path` with `text` (see AtomicFileWriter).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         FileOperations& operations = FileOperations::System());

/// A file holds more bytes than its reader accepts.
class FileTooLargeError : public EngineError {
public:
    using EngineError::EngineError;
};

/// The whole content of a file, as bytes. Only a regular file is read: a FIFO, a device or a folder
/// raises engine::EngineError without being waited on. Raises engine::NotFoundError when the file does
/// not exist, FileTooLargeError when it holds more than `mostBytes`, engine::EngineError when it cannot
/// be read; each names the path.
std::string ReadWholeFile(const std::filesystem::path& path,
                          std::size_t mostBytes = std::numeric_limits<std::size_t>::max());

}  // namespace engine
