#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class RoutineScheduler;

namespace detail {
struct RoutineStatus {
    const RoutineScheduler* scheduler = nullptr;
    const Lifetime* owner = nullptr;  // held by the scheduler while `running`
    std::uint32_t slot = 0;
    bool running = true;
};
}  // namespace detail

/// Refers to a started routine. A small copyable value; it stays safe to use after
/// the routine ended and after its scheduler was destroyed (it then reads as not running).
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// False once the routine finished, failed, was stopped or its owner died.
    bool IsRunning() const noexcept { return m_status && m_status->running && m_status->owner->alive; }
    /// Same started routine.
    bool operator==(const RoutineHandle& other) const = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<const detail::RoutineStatus> status)
        : m_status(std::move(status)) {}

    std::shared_ptr<const detail::RoutineStatus> m_status;
};

}  // namespace engine
