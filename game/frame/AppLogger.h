#pragma once

#include <mutex>
#include <string_view>

namespace Common {

/// The daily file log: one line per entry in "<data folder>/log/yyyy-MM-dd.txt" (local date), each
/// "[yyyy-MM-dd HH:mm:ss-ffff] tag : message\r\n", UTF-8, a new file starting with a byte-order mark.
/// Never log secrets.
class AppLogger {
public:
    /// Writes `msg` to the debug log, then appends its line to the day's file. Any thread may call it;
    /// lines of concurrent calls never interleave. Raises engine::EngineError naming the file or folder
    /// when the append fails. `tag_type` is a short category word: "error", "msg", "operate".
    static void Log(std::string_view msg, std::string_view tag_type);

    /// Serialises the appends of every thread of the process.
    static std::mutex Lock_log;
};

}  // namespace Common
