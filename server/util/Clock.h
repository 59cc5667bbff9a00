#pragma once

#include <chrono>
#include <cstdint>

namespace server {

/// Wall-clock time as the server sees it. Everything that expires or is counted per window asks
/// this, never the system directly, so tests move time exactly instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

/// Milliseconds since the Unix epoch: the form every time is stored in.
inline std::int64_t ToMillis(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace server
