/*
 * Reads the GET and POST time-outs from the deployment settings, each on its own, and falls back
 * to NetworkHelp's defaults for a setting that is empty. Nothing is cached, so each call looks
 * both up again, and a malformed value of either one raises even if the caller needs only the
 * other.
 */
#include "game/net/ServiceTimeouts.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"
#include "game/net/NetworkHelp.h"

namespace Common::Network {
namespace {

double Read(std::string_view key, double fallback) {
    const std::string text = engine::Platform::DeploymentSettings()->Get(key);
    if (text.empty()) return fallback;
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Also false for "nan", which fails every comparison. "5s" passes this test with 5 but is
    // refused below, because parsing stopped before the "s".
    const bool inRange = seconds > 0 && seconds <= ServiceTimeouts::MaxSeconds;
    if (error != std::errc() || end != text.data() + text.size() || !inRange)
        throw engine::EngineError(
            "The setting " + std::string(key) + " is a number of seconds above 0 and at most " +
            std::to_string(static_cast<int>(ServiceTimeouts::MaxSeconds)) + ", not \"" + text + "\"");
    return seconds;
}

}  // namespace

ServiceTimeouts ServiceTimeouts::FromSettings() {
    return {.getSeconds = Read("services.get_timeout", NetworkHelp::DefaultGetTimeoutSeconds),
            .postSeconds = Read("services.post_timeout", NetworkHelp::DefaultPostTimeoutSeconds)};
}

}  // namespace Common::Network
