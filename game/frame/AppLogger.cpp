#include "game/frame/AppLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/io/FileDescriptor.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"

namespace Common {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void FailAppend(const fs::path& file, int error) {
    throw engine::EngineError("Cannot append to log file '" + file.string() +
                              "': " + std::error_code(error, std::generic_category()).message());
}


void Append(const fs::path& file, std::string_view line) {
    engine::FileDescriptor log(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (log.Get() < 0) FailAppend(file, errno);
    struct stat info {};
    if (::fstat(log.Get(), &info) != 0) FailAppend(file, errno);

    std::string text;
    if (info.st_size == 0) text.append(kByteOrderMark);
    text.append(line);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(log.Get(), text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            FailAppend(file, errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace

std::mutex AppLogger::Lock_log;

void AppLogger::Log(std::string_view msg, std::string_view tag_type) {
    engine::Debug::Log(msg);

    const fs::path folder = engine::Platform::PersistentDataPath() / "log";
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        throw engine::EngineError("Cannot create the log folder '" + folder.string() +
                                  "': " + folderError.message());
    }

    std::string line =
        "[" + engine::FormatLocalTime(engine::WallClock::Now(), "yyyy-MM-dd HH:mm:ss-ffff") + "] ";
    line.append(tag_type).append(" : ").append(msg).append("\r\n");

    std::lock_guard lock(Lock_log);
    // The clock is read again for the file name: a line stamped 23:59:59 may land in the next day's file.
    const fs::path file = folder / (engine::FormatLocalTime(engine::WallClock::Now(), "yyyy-MM-dd") + ".txt");
    Append(file, line);
}

}  // namespace Common
