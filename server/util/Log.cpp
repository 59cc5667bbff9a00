/*
 * Writes log lines to standard error and shortens account names for them.
 */
#include "server/util/Log.h"

#include <chrono>
#include <cstdio>

#include "engine/platform/LocalTime.h"

namespace server {

void StderrLog::Write(LogLevel level, std::string_view message) {
    const char* name = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    const std::string time =
        engine::FormatUtcTime(std::chrono::system_clock::now(), "yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
    // Held through the flush, so that lines from several threads do not mix.
    std::lock_guard lock(m_mutex);
    std::fprintf(stderr, "%s %s %.*s\n", time.c_str(), name, static_cast<int>(message.size()),
                 message.data());
    std::fflush(stderr);
}

std::string MaskAccount(std::string_view account) {
    const std::size_t at = account.find('@');
    if (at != std::string_view::npos) {
        // "pl***@example.org"
        return std::string(account.substr(0, std::min<std::size_t>(at, 2))) + "***" +
               std::string(account.substr(at));
    }
    // Shows three leading and four trailing characters: "5550001234" becomes "555****1234". With
    // seven or fewer, those two pieces would reveal everything, so nothing is shown.
    if (account.size() > 7)
        return std::string(account.substr(0, 3)) + "****" + std::string(account.substr(account.size() - 4));
    return "***";
}

}  // namespace server
