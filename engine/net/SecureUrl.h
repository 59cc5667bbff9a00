#pragma once

#include <string>
#include <string_view>

namespace engine {

/// True for this computer's own names: "localhost" (and names ending in ".localhost"), the IPv4
/// addresses 127.0.0.0/8 and the IPv6 address ::1 (with or without brackets).
bool IsLoopbackHost(std::string_view host);

/// Why a request may not be sent to `url`: "" for an https:// address, and for an http:// address on a
/// loopback host (nothing leaves the computer); otherwise a message naming the host. Addresses that
/// are not http at all are not judged here.
std::string PlainHttpRefusal(const std::string& url);

}  // namespace engine
