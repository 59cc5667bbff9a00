#pragma once

#include <string>
#include <string_view>

namespace server {

/// A host and port to listen on; port 0 asks the system for a free one.
struct Endpoint {
    std::string host;
    int port = 0;

    /// "HOST:PORT" or "[IPV6]:PORT"; raises SettingsError naming `what` otherwise.
    static Endpoint Parse(std::string_view text, std::string_view what);
    std::string ToString() const;
};

}  // namespace server
