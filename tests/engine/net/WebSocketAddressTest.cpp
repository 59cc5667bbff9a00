// Which WebSocket addresses the client accepts, and how it reads them.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/WebSocketAddress.h"

namespace {

using engine::WebSocketAddress;

TEST(WebSocketAddressTest, ReadsHostPortAndTarget) {
    struct Case {
        std::string url;
        bool secure;
        std::string host;
        int port;
        std::string target;
        std::string hostHeader;
    };
    const Case cases[] = {
        {"wss://spark.example.org/v1.1/chat?a=1&b=%2C", true, "spark.example.org", 443,
         "/v1.1/chat?a=1&b=%2C", "spark.example.org"},
        {"WSS://Example.org:8443", true, "Example.org", 8443, "/", "Example.org:8443"},
        {"wss://example.org?x=y#part", true, "example.org", 443, "/?x=y", "example.org"},
        {"ws://127.0.0.1:8482/v1.1/chat", false, "127.0.0.1", 8482, "/v1.1/chat", "127.0.0.1:8482"},
        {"ws://localhost/chat", false, "localhost", 80, "/chat", "localhost"},
        {"ws://[::1]:9000/c", false, "::1", 9000, "/c", "[::1]:9000"},
    };
    for (const Case& c : cases) {
        const WebSocketAddress address = WebSocketAddress::Parse(c.url);
        EXPECT_EQ(address.secure, c.secure) << c.url;
        EXPECT_EQ(address.host, c.host) << c.url;
        EXPECT_EQ(address.port, c.port) << c.url;
        EXPECT_EQ(address.target, c.target) << c.url;
        EXPECT_EQ(address.HostHeader(), c.hostHeader) << c.url;
    }
}

TEST(WebSocketAddressTest, RefusesWhatIsNotASecureOrLocalWebSocket) {
    for (const char* url :
         {"https://example.org/v1.1/chat", "ftp://x", "wss://", "wss:///path", "wss://host:0/",
          "wss://host:70000/", "wss://host:/", "wss://user@host/", "wss://[::1/",
          "ws://example.org/v1.1/chat", "ws://10.0.0.2:80/", "ws://127.0.0.1.example.org/"}) {
        EXPECT_THROW(WebSocketAddress::Parse(url), engine::WebSocketError) << url;
    }
}

}  // namespace
