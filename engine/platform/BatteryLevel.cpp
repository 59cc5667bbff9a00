#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The first line of a small sysfs attribute, without its line end.
std::optional<std::string> ReadAttribute(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// Percent 0..100 of one power supply of type Battery that is present.
std::optional<int> BatteryPercent(const fs::path& supply) {
    if (ReadAttribute(supply / "type") != "Battery") return std::nullopt;
    if (ReadAttribute(supply / "present") == "0") return std::nullopt;
    const auto capacity = ReadAttribute(supply / "capacity");
    if (!capacity) return std::nullopt;
    int percent = -1;
    const auto [end, error] = std::from_chars(capacity->data(), capacity->data() + capacity->size(), percent);
    if (error != std::errc() || end != capacity->data() + capacity->size() || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

}  // namespace

float Platform::BatteryLevel() { return BatteryLevel("/sys/class/power_supply"); }

float Platform::BatteryLevel(const fs::path& powerSupplyRoot) {
    std::error_code error;
    fs::directory_iterator entries(powerSupplyRoot, error);
    if (error) return -1.0f;
    int total = 0;
    int batteries = 0;
    // Incremented with an error code: a supply that vanishes mid-walk must not throw.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (const auto percent = BatteryPercent(entries->path())) {
            total += *percent;
            ++batteries;
        }
    }
    if (error) return -1.0f;
    if (batteries == 0) return -1.0f;
    return static_cast<float>(total) / static_cast<float>(batteries) / 100.0f;
}

}  // namespace engine
