#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/UrlOrigin.h"

namespace {

TEST(UrlOriginTest, IsSchemeHostAndPortWithTheDefaultPortWrittenOut) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"http://Example.ORG/a?b=1#c", "http://example.org:80"},
        {"HTTPS://example.org", "https://example.org:443"},
        {"http://example.org:443/", "http://example.org:443"},
        {"https://127.0.0.1:8443/x", "https://127.0.0.1:8443"},
        {"http://user:password@example.org/", "http://example.org:80"},
        {"http://[::1]:81/", "http://[::1]:81"},
        {"/relative/path", std::nullopt},
        {"", std::nullopt},
        {"http://", std::nullopt},
    };
    for (const auto& [url, origin] : cases) EXPECT_EQ(engine::UrlOrigin(url), origin) << url;
    // The distinctions the HTTP client's redirect rule rests on.
    EXPECT_EQ(engine::UrlOrigin("http://h/a"), engine::UrlOrigin("http://h:80/b"));
    EXPECT_NE(engine::UrlOrigin("https://h/"), engine::UrlOrigin("http://h:443/"));
    EXPECT_NE(engine::UrlOrigin("http://h:8080/"), engine::UrlOrigin("http://h:8081/"));
}

}  // namespace
