/*
 * Sends each message to the debug log and then appends it as one stamped line to the file of the
 * day. The folder check and the formatting run outside the lock; Lock_log covers only the choice
 * of file and the append.
 */
#include "game/frame/AppLogger.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/io/AppendFile.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"

namespace Common {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::mutex AppLogger::Lock_log;

void AppLogger::Log(std::string_view msg, std::string_view tag_type) {
    engine::Debug::Log(msg);

    const fs::path folder = engine::Platform::PersistentDataPath() / "log";
    std::error_code folderError;
    // An existing folder is not an error here, so repeating this on each call is harmless.
    fs::create_directories(folder, folderError);
    if (folderError) {
        throw engine::EngineError("Cannot create the log folder '" + folder.string() +
                                  "': " + folderError.message());
    }

    // The stamp is taken before waiting for the lock, so lines from several threads may stand
    // slightly out of time order.
    std::string line =
        "[" + engine::FormatLocalTime(engine::WallClock::Now(), "yyyy-MM-dd HH:mm:ss-ffff") + "] ";
    line.append(tag_type).append(" : ").append(msg).append("\r\n");

    std::lock_guard lock(Lock_log);
    // The clock is read again for the file name: a line stamped 23:59:59 may land in the next day's file.
    const fs::path file = folder / (engine::FormatLocalTime(engine::WallClock::Now(), "yyyy-MM-dd") + ".txt");
    engine::AppendToFile(file, line, kByteOrderMark);
}

}  // namespace Common
