/*
 * Writes log lines to stderr and copies each message to every registered LogCapture. All three log
 * calls go through Write, which holds the sinks' mutex while it prints and delivers. A capture
 * registers itself on construction, leaves on destruction and guards its entries with a mutex of
 * its own, taken after the sinks' one.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// The debug log is a process-wide facility like stderr itself.
struct LogSinks {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::atomic<bool> echo{true};
};

LogSinks& Sinks() {
    // Built on first use, so logging works even while other static objects are being constructed.
    static LogSinks sinks;
    return sinks;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::SetEcho(bool echo) { Sinks().echo = echo; }

void Debug::Write(LogLevel level, std::string_view message) {
    LogSinks& sinks = Sinks();
    // The line is put together first and written in one call under the lock, so lines from
    // different threads do not mix.
    std::string line = std::string(Prefix(level)).append(message).append("\n");
    std::lock_guard lock(sinks.mutex);
    if (sinks.echo) std::fwrite(line.data(), 1, line.size(), stderr);
    // Captures get the message without prefix or newline, even when echo is off.
    for (LogCapture* capture : sinks.captures) capture->Append({level, std::string(message)});
}

LogCapture::LogCapture() {
    std::lock_guard lock(Sinks().mutex);
    Sinks().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a Write in progress, so no message is delivered to a capture that is already gone.
    std::lock_guard lock(Sinks().mutex);
    auto& captures = Sinks().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Append(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
}

// Returns a copy, which the caller can walk while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(m_mutex);
    // Level and text must match in the same entry; the search is case-sensitive.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

}  // namespace engine
