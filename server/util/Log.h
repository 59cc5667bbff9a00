#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace server {

enum class LogLevel { Info, Warning, Error };

/// Where the server's diagnostics go. Callers never pass a password, its hash, a token or a
/// verification code: messages name accounts and addresses at most.
class Log {
public:
    virtual ~Log() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

/// One line per message on standard error: UTC time, level, message.
class StderrLog final : public Log {
public:
    void Write(LogLevel level, std::string_view message) override;

private:
    std::mutex m_mutex;
};

/// An account for a log line: enough to tell accounts apart, not the whole address or number.
std::string MaskAccount(std::string_view account);

}  // namespace server
