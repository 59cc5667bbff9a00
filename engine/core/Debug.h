#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line of the debug log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine's debug log: developer messages on stderr. Any thread may write.
/// Never pass secrets to it.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Silences stderr while any capture is alive (tests use this to keep output readable).
    static void SetEcho(bool echo);
};

/// Collects every debug-log line written while it lives, from any thread.
/// Captures nest; each sees the lines written during its own life.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// True when some line of the given level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    friend class Debug;
    void Append(const LogEntry& entry);

    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
};

}  // namespace engine
