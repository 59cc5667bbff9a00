#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

/// Runs routines on the main thread, one StepFrame per frame and one StepFixed per
/// physics step, reading the clock from the TimeState it was given.
///
/// Within a StepFrame, routines resume in this order: game-time waits (by wake time,
/// then in the order they began), real-time waits (likewise), NextFrame waits (in
/// order), then Until and polled waits (in order, each condition checked once). Frame
/// waits and conditions begun during frame N (TimeState::frameCount) are first looked
/// at in frame N + 1, so a routine started in an Update waits a whole frame. A wait
/// that begins during a step is first checked at the next step, so no routine
/// resumes twice in one step. Wait(0) or a negative wait resumes at the next step.
///
/// Every routine belongs to an owner object: it is destroyed, never resumed, once the
/// owner is dead. An exception escaping a routine ends it and is written to the debug
/// log with the owner's name; other routines go on.
///
/// Stop, StopAll and Start may be called from inside a routine, including on itself:
/// a routine that is running when it is stopped goes on until it next suspends and is
/// destroyed there (its code after that point never runs). Destroy the scheduler only
/// from outside its routines.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    /// Destroys every routine (their frames' destructors run).
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine now up to its first suspension and keeps it until it ends.
    /// Throws EngineError for an empty or already started routine. A routine whose
    /// owner is already dead is destroyed without running (the handle is not running).
    RoutineHandle Start(Routine routine, const Object& owner);

    /// Stops the routine (and the routines it awaits). False when it was not running
    /// here. The overload with an owner stops it only if it belongs to that owner.
    bool Stop(const RoutineHandle& handle);
    bool Stop(const RoutineHandle& handle, const Object& owner);
    /// Stops every routine of the owner; returns how many.
    std::size_t StopAll(const Object& owner);
    /// Stops every routine.
    void StopAll();

    /// Resumes the routines whose wait is over (see the class comment for the order).
    /// Throws EngineError when called from inside a step.
    void StepFrame();
    /// Resumes the routines waiting on FixedStep (once per physics step).
    void StepFixed();

    bool IsRunning(const RoutineHandle& handle) const;
    /// Routines held (a stopped routine that has not reached its co_await yet is not
    /// counted; one whose owner died is, until the scheduler next looks at it).
    std::size_t size() const { return m_active; }
    /// Running routines of one owner.
    std::size_t CountOwnedBy(const Object& owner) const;

private:
    friend class Routine::promise_type;
    friend class NestedRoutineAwaiter;

    struct Slot {
        Routine root;
        Routine::Handle leaf;  // innermost routine: the one that resumes
        std::shared_ptr<Lifetime> owner;
        std::string ownerName;
        std::shared_ptr<detail::RoutineStatus> status;
        bool (*pollTest)(const void*) = nullptr;
        const void* pollContext = nullptr;
        std::int64_t waitFrame = 0;  // frame in which the current wait began
        std::uint64_t serial = 0;    // changes with every wait and every release: old tickets never match
        RoutineWait::Kind waitKind = RoutineWait::Kind::NextFrame;
        bool live = false;
        bool waiting = false;
        bool inTimeHeap = false;  // its wait has a live entry in one of the time heaps
        bool running = false;
        bool stopRequested = false;
    };
    struct Ticket {
        std::uint32_t slot;
        std::uint64_t serial;
    };
    struct TimedTicket {
        double wake;
        std::uint64_t order;
        Ticket ticket;
    };

    // Used by the awaiters through the promise.
    void Suspend(std::uint32_t slot, const RoutineWait& wait);
    void EnterChild(std::uint32_t slot, Routine::Handle child);

    std::uint32_t AllocateSlot();
    void Run(std::uint32_t slot);
    bool StopSlot(std::uint32_t slot);
    void Release(std::uint32_t slot);
    bool Holds(const RoutineHandle& handle) const;
    bool IsWaiting(const Ticket& ticket) const;
    void ResumeWaiting(const Ticket& ticket);
    void PopDue(std::vector<TimedTicket>& heap, double now, std::size_t& stale);
    void CheckPolls();
    void LogFailure(const Slot& slot, const std::exception_ptr& error) const;

    const TimeState& m_time;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::unordered_map<const Lifetime*, std::vector<std::uint32_t>> m_slotsByOwner;
    std::size_t m_active = 0;
    std::uint64_t m_order = 0;

    std::vector<TimedTicket> m_gameTimeHeap;
    std::vector<TimedTicket> m_realtimeHeap;
    std::size_t m_staleGameTime = 0;
    std::size_t m_staleRealtime = 0;
    std::vector<Ticket> m_nextFrame;
    std::vector<Ticket> m_fixedStep;
    std::vector<Ticket> m_polls;
    // Scratch lists reused by every step, so a step allocates nothing once warm.
    std::vector<Ticket> m_due;
    std::vector<Ticket> m_checking;

    bool m_stepping = false;
    bool m_destroying = false;
};

}  // namespace engine
