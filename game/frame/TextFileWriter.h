#pragma once

#include <filesystem>
#include <string_view>

#include "engine/io/AtomicFileWriter.h"

namespace Common {

/// A text file being written from the start. Text goes out as the UTF-8 bytes given, without a
/// byte-order mark and without line-end translation.
///
/// The file is replaced whole when Close() returns: until then, and for ever if the writer is destroyed
/// without Close() (an exception while writing), the file keeps its old content. Errors raise
/// engine::EngineError naming the file.
class TextFileWriter {
public:
    explicit TextFileWriter(const std::filesystem::path& path) : m_file(path) {}

    void Write(std::string_view text) { m_file.Write(text); }
    /// Commits the new content. Writing or closing again raises.
    void Close() { m_file.Close(); }

    bool IsOpen() const { return m_file.IsOpen(); }
    const std::filesystem::path& Path() const { return m_file.TargetPath(); }

private:
    engine::AtomicFileWriter m_file;
};

}  // namespace Common
