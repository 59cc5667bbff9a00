/*
 * Copies the process's environment block into a map and looks values up in it, treating an empty
 * value like a missing one.
 */
#include "engine/platform/Environment.h"

#include <unistd.h>

namespace engine {

Environment ProcessEnvironment() {
    Environment environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        const std::size_t equals = variable.find('=');
        // The first '=' splits the entry, so "A=b=c" gives "A" and "b=c"; entries without a name
        // are skipped.
        if (equals == std::string_view::npos || equals == 0) continue;
        environment.emplace(variable.substr(0, equals), variable.substr(equals + 1));
    }
    return environment;
}

std::optional<std::string> EnvironmentValue(const Environment& environment, std::string_view name) {
    const auto found = environment.find(name);
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

}  // namespace engine
