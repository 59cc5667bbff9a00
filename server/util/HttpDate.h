#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// "Tue, 05 Mar 2024 09:07:03 GMT": the date form signed requests carry.
std::string FormatHttpDate(std::chrono::system_clock::time_point time);

/// Reads exactly that form (two-digit day, English names, GMT); nothing for anything else,
/// a day name that does not fit the date included.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text);

/// True when `date` is at most `tolerance` before or after `now`.
bool WithinTolerance(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now,
                     std::chrono::seconds tolerance);

}  // namespace server
