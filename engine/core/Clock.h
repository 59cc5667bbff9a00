#pragma once

#include <chrono>

namespace engine {

/// Source of the frame's time, in seconds from an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

/// Real time (steady), used by the app.
class SystemClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

/// Time that moves only when told: tests step it exactly.
class ManualClock final : public Clock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }
    void Set(double now) { m_now = now; }

private:
    double m_now = 0;
};

}  // namespace engine
