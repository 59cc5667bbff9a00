#pragma once

#include <string>

namespace AI {

/// The parts of the chat service's address (setting ai.url) that the signed URL uses.
struct ChatServiceAddress {
    /// "https", or "http" for a service on this computer.
    std::string scheme;
    /// Host and port as written ("example.org", "127.0.0.1:8482"): where to connect.
    std::string authority;
    /// The host without port: what is signed and sent as the host parameter.
    std::string host;
    /// The path ("/v1.1/chat"); "/" when the address has none. A query or fragment is dropped.
    std::string path;

    /// Raises engine::EngineError for an address that is not http(s)://HOST/..., or is plain
    /// http:// to another computer.
    static ChatServiceAddress Parse(const std::string& url);
};

}  // namespace AI
