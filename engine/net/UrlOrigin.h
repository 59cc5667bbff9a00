#pragma once

#include <optional>
#include <string>

namespace engine {

/// The origin of an absolute URL: "scheme://host:port", scheme and host in lower case, the
/// scheme's default port written out ("http://Example.org/a" -> "http://example.org:80").
/// Two URLs are on the same origin when these are equal. std::nullopt for a URL that has no
/// scheme or host, or cannot be read.
std::optional<std::string> UrlOrigin(const std::string& url);

}  // namespace engine
