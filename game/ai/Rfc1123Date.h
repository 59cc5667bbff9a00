#pragma once

#include <chrono>
#include <string>

namespace AI {

/// The UTC time in the form of HTTP dates (RFC 1123), with English day and month names whatever
/// the locale: "Tue, 05 Mar 2024 09:07:03 GMT". Fractions of a second are dropped.
std::string Rfc1123Date(std::chrono::system_clock::time_point time);

}  // namespace AI
