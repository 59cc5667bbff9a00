#pragma once

#include <string_view>

namespace engine {

/// Accepts only what may be handed to the system browser: an http, https or mailto URL of
/// printable ASCII URL characters (RFC 3986; anything else percent-encoded), with a host
/// for http and https. Raises EngineError saying what is wrong otherwise.
void CheckBrowserUrl(std::string_view url);

}  // namespace engine
