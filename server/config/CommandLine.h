#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The options of velkie-server.
struct CommandLine {
    std::optional<std::string> listen;
    std::optional<std::string> tcpListen;
    std::optional<std::string> dataDir;
    std::optional<std::string> configFile;
    bool help = false;
    bool version = false;

    /// Raises UsageError for an unknown option or one without its value.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace server
