#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Environment variables by name. The process's are read once, at start-up; tests pass
/// their own map instead of changing the process environment.
using Environment = std::map<std::string, std::string, std::less<>>;

/// A copy of the process's environment variables.
Environment ProcessEnvironment();

/// The variable's value, or nothing when it is unset or empty.
std::optional<std::string> EnvironmentValue(const Environment& environment, std::string_view name);

}  // namespace engine
