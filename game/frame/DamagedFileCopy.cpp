/*
 * Preserves damaged content beside the original file under a time-stamped name. Keep searches the
 * results of CopiesOf for identical bytes and writes a new copy only when none match, while
 * MoveAside renames the file itself. Both take their target from FreeCopyName, and CopiesOf
 * recognises earlier copies by the prefix that CopyPrefix gives, so the naming must change in one
 * place only.
 */
#include "game/frame/DamagedFileCopy.h"

#include <chrono>
#include <string>
#include <system_error>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/platform/LocalTime.h"

namespace Common {
namespace {

namespace fs = std::filesystem;

std::string CopyPrefix(const fs::path& file) { return file.filename().string() + ".corrupt-"; }

bool Holds(const fs::path& copy, std::string_view content) {
    std::error_code error;
    // Comparing sizes first avoids reading a copy that cannot match.
    if (fs::file_size(copy, error) != content.size() || error) return false;
    try {
        return engine::ReadWholeFile(copy) == content;
    } catch (const std::exception&) {
        // An unreadable copy counts as different, so Keep writes a fresh one instead of failing.
        return false;
    }
}

// A name beside the file that nothing has yet: two damaged contents within one second each keep
// their own copy.
fs::path FreeCopyName(const fs::path& file) {
    const std::string stamp = engine::FormatUtcTime(std::chrono::system_clock::now(), "yyyyMMdd'T'HHmmss'Z'");
    fs::path copy = file.parent_path() / (CopyPrefix(file) + stamp);
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as taken. The second
    // copy within one second ends in "-2", the third in "-3".
    for (int number = 2; fs::exists(fs::symlink_status(copy, error)); ++number) {
        copy = file.parent_path() / (CopyPrefix(file) + stamp + "-" + std::to_string(number));
    }
    return copy;
}

}  // namespace

std::vector<fs::path> DamagedFileCopy::CopiesOf(const fs::path& file) {
    std::vector<fs::path> copies;
    const std::string prefix = CopyPrefix(file);
    std::error_code error;
    // The error-code forms make a missing or unlistable folder give an empty list rather than an
    // exception.
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix) && entry->is_regular_file(error)) {
            copies.push_back(entry->path());
        }
    }
    return copies;
}

fs::path DamagedFileCopy::Keep(const fs::path& file, std::string_view content) {
    for (const fs::path& copy : CopiesOf(file)) {
        if (Holds(copy, content)) return copy;
    }
    const fs::path copy = FreeCopyName(file);
    engine::WriteFileAtomically(copy, content);
    return copy;
}

fs::path DamagedFileCopy::MoveAside(const fs::path& file) {
    const fs::path aside = FreeCopyName(file);
    std::error_code error;
    // The target is in the same folder, so this only changes the name and does not need to read
    // the damaged content.
    fs::rename(file, aside, error);
    if (error) {
        throw engine::EngineError("Cannot move '" + file.string() + "' aside to '" + aside.string() +
                                  "': " + error.message());
    }
    return aside;
}

}  // namespace Common
