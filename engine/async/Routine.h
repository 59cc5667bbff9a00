#pragma once

// Routine: a frame-stepped coroutine run by a RoutineScheduler.
//
//   [Routine]      the owning handle and its promise
//   [waits]        Wait, WaitRealtime, NextFrame, FixedStep, Until
//   [adapters]     co_await of another Routine, a Task, or anything with isDone()
//   [dispatch]     which of those a co_await picks
//
// A routine awaits only what the scheduler can resume; co_await of anything else is
// a compile error naming the accepted kinds. To make a new kind awaitable, give it
// `bool isDone() const` (polled once per frame), or wrap it in Until, or derive an
// awaiter from RoutineAwaiter that calls promise().Suspend(...) in await_suspend.
//
// Parameters of a routine are copied into its frame; the captures of a lambda are
// not. Give a routine what it needs as parameters (a component passes `this`, and the
// scheduler never resumes a routine whose owner died).

#include <cmath>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/detail/TaskChain.h"
#include "engine/async/detail/TaskPromise.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

// g++ 12 destroys a lambda (or braced aggregate) temporary that lives across a
// co_await twice; see Task.h. `co_await Until([&] {...})` is fine (it captures by
// reference); name any lambda that captures by value before awaiting with it.

namespace engine {

class RoutineScheduler;

/// What a suspended routine waits for; the scheduler resumes it when it is over.
struct RoutineWait {
    enum class Kind : std::uint8_t { GameTime, Realtime, NextFrame, FixedStep, Poll };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  ///< GameTime / Realtime: how long from now
    /// Poll: checked once per StepFrame; the wait is over when it returns true.
    bool (*test)(const void* context) = nullptr;
    const void* context = nullptr;
};

// [Routine] ------------------------------------------------------------------

/// A routine's coroutine frame. Lazy: it starts when RoutineScheduler::Start (or a
/// parent routine's co_await) runs it. Move-only; destroying it destroys the frame,
/// so a routine that is called and dropped never runs at all.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// False for a default-constructed or moved-from routine.
    bool valid() const noexcept { return static_cast<bool>(m_handle); }

private:
    friend class RoutineScheduler;
    friend class NestedRoutineAwaiter;
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}
    void Reset() noexcept {
        if (m_handle) std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle;
};

class Routine::promise_type {
public:
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    // The scheduler sees done() and carries on with the parent, if any.
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { m_error = std::current_exception(); }

    template <class Awaitable>
    decltype(auto) await_transform(Awaitable&& awaitable);

    /// Called from an awaiter's await_suspend: registers what this routine waits for.
    void Suspend(const RoutineWait& wait);
    /// The lifetime and name of the object the running routine belongs to.
    const std::shared_ptr<Lifetime>& ownerLifetime() const;
    const std::string& ownerName() const;

private:
    friend class RoutineScheduler;
    friend class NestedRoutineAwaiter;

    RoutineScheduler* m_scheduler = nullptr;
    std::uint32_t m_slot = 0;
    Handle m_parent;
    std::exception_ptr m_error;
    bool m_started = false;
};

// [waits] --------------------------------------------------------------------

namespace detail {
inline double CheckedSeconds(double seconds) {
    if (std::isnan(seconds)) throw EngineError("A wait needs a number of seconds, not NaN");
    return seconds;
}
}  // namespace detail

/// Base of the awaiters a Routine accepts as they are. A derived awaiter's
/// await_suspend(Routine::Handle) must call handle.promise().Suspend(...) exactly once.
class RoutineAwaiter {
public:
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Waits until the game clock (TimeState::time, scaled) has advanced by `seconds`.
class Wait : public RoutineAwaiter {
public:
    /// Throws EngineError for NaN.
    explicit Wait(double seconds) : m_seconds(detail::CheckedSeconds(seconds)) {}
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::GameTime, m_seconds});
    }

private:
    double m_seconds;
};

/// Waits `seconds` of real time (TimeState::realtimeSinceStartup), unaffected by the time scale.
class WaitRealtime : public RoutineAwaiter {
public:
    /// Throws EngineError for NaN.
    explicit WaitRealtime(double seconds) : m_seconds(detail::CheckedSeconds(seconds)) {}
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::Realtime, m_seconds});
    }

private:
    double m_seconds;
};

/// Resumes in the next StepFrame.
class NextFrame : public RoutineAwaiter {
public:
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::NextFrame});
    }
};

/// Resumes in the next StepFixed (the next physics step).
class FixedStep : public RoutineAwaiter {
public:
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::FixedStep});
    }
};

/// Resumes in the first StepFrame (after the current one) at which the condition is
/// true. The condition is not called for a routine whose owner died; if it throws,
/// the routine ends and the error is logged.
class Until : public RoutineAwaiter {
public:
    /// Throws EngineError for an empty function.
    explicit Until(std::function<bool()> condition) : m_condition(std::move(condition)) {
        if (!m_condition) throw EngineError("Until needs a condition");
    }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::Poll, 0, &Test, this});
    }

private:
    static bool Test(const void* self) { return static_cast<const Until*>(self)->m_condition(); }
    std::function<bool()> m_condition;
};

// [adapters] -----------------------------------------------------------------

/// co_await of another routine: the child runs in place, in the parent's slot. A
/// child's exception is rethrown in the parent. Destroying the parent destroys the child.
class NestedRoutineAwaiter {
public:
    explicit NestedRoutineAwaiter(Routine& child) noexcept : m_child(&child) {}
    NestedRoutineAwaiter(const NestedRoutineAwaiter&) = delete;
    NestedRoutineAwaiter& operator=(const NestedRoutineAwaiter&) = delete;
    ~NestedRoutineAwaiter() {
        if (m_running) m_child->Reset();
    }

    bool await_ready() const {
        if (!m_child->m_handle) throw EngineError("Awaited an empty routine");
        return m_child->m_handle.done();
    }
    void await_suspend(Routine::Handle parent);
    void await_resume() {
        m_running = false;
        if (std::exception_ptr error = std::exchange(m_child->m_handle.promise().m_error, nullptr))
            std::rethrow_exception(error);
    }

private:
    Routine* m_child;
    bool m_running = false;
};

namespace detail {

/// Chain of a task awaited by a routine: the routine polls for its end.
class PolledTaskChain final : public TaskChain {
public:
    using TaskChain::TaskChain;
    void RootFinished() override { finished = true; }
    // The routine's own owner check destroys the routine, and the task with it.
    void OwnerDied() override {}
    bool finished = false;
};

/// co_await of a Task inside a routine: the task starts in place; if it does not
/// finish at once, the routine checks for its end once per StepFrame. Stopping the
/// routine destroys the task.
template <class T>
class RoutineTaskAwaiter {
public:
    explicit RoutineTaskAwaiter(Task<T>& task) noexcept : m_task(&task) {}
    RoutineTaskAwaiter(const RoutineTaskAwaiter&) = delete;
    RoutineTaskAwaiter& operator=(const RoutineTaskAwaiter&) = delete;
    ~RoutineTaskAwaiter() {
        if (m_pending) TaskAccess::Reset(*m_task);
    }

    bool await_ready() const {
        auto handle = TaskAccess::Handle(*m_task);
        if (!handle) throw EngineError("Awaited an empty task");
        return handle.done();
    }
    bool await_suspend(Routine::Handle routine) {
        auto handle = TaskAccess::Handle(*m_task);
        TaskPromise<T>& task = handle.promise();
        if (task.started) throw EngineError("This task is already being awaited elsewhere");
        m_chain.emplace(routine.promise().ownerLifetime(), routine.promise().ownerName());
        task.started = true;
        task.chain = &*m_chain;
        m_pending = true;
        handle.resume();
        if (m_chain->finished) return false;
        routine.promise().Suspend({RoutineWait::Kind::Poll, 0, &Test, this});
        return true;
    }
    T await_resume() {
        m_pending = false;
        return TaskAccess::Handle(*m_task).promise().outcome.Take();
    }

private:
    static bool Test(const void* self) {
        return static_cast<const RoutineTaskAwaiter*>(self)->m_chain->finished;
    }

    std::optional<PolledTaskChain> m_chain;  // outlives the task's frame (reset in the destructor body)
    Task<T>* m_task;
    bool m_pending = false;
};

template <class T>
concept Pollable = requires(const T& operation) {
    { operation.isDone() } -> std::convertible_to<bool>;
};

template <class T>
struct PollTarget {
    static constexpr bool kPointer = false;
};
template <class T>
struct PollTarget<T*> {
    static constexpr bool kPointer = Pollable<T>;
};
template <class T>
struct PollTarget<std::shared_ptr<T>> {
    static constexpr bool kPointer = Pollable<T>;
};

/// co_await of an object with isDone(), held by pointer, shared_ptr (kept alive
/// while waiting) or by value.
template <class Holder>
class PollAwaiter : public RoutineAwaiter {
public:
    explicit PollAwaiter(Holder operation) : m_operation(std::move(operation)) {
        if constexpr (PollTarget<Holder>::kPointer) {
            if (!m_operation) throw EngineError("Awaited a null operation");
        }
    }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::Poll, 0, &Test, this});
    }

private:
    static bool Test(const void* self) {
        const Holder& operation = static_cast<const PollAwaiter*>(self)->m_operation;
        if constexpr (PollTarget<Holder>::kPointer) {
            return operation->isDone();
        } else {
            return operation.isDone();
        }
    }
    Holder m_operation;
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};
template <class T>
struct TaskResult;
template <class T>
struct TaskResult<Task<T>> {
    using type = T;
};

template <class>
inline constexpr bool kDependentFalse = false;

}  // namespace detail

// [dispatch] -----------------------------------------------------------------

template <class Awaitable>
decltype(auto) Routine::promise_type::await_transform(Awaitable&& awaitable) {
    using Type = std::remove_cvref_t<Awaitable>;
    if constexpr (std::derived_from<Type, RoutineAwaiter>) {
        return Type(std::forward<Awaitable>(awaitable));
    } else if constexpr (std::same_as<Type, Routine>) {
        return NestedRoutineAwaiter(awaitable);
    } else if constexpr (detail::IsTask<Type>::value) {
        return detail::RoutineTaskAwaiter<typename detail::TaskResult<Type>::type>(awaitable);
    } else if constexpr (detail::PollTarget<Type>::kPointer) {
        return detail::PollAwaiter<Type>(awaitable);
    } else if constexpr (detail::Pollable<Type>) {
        if constexpr (std::is_lvalue_reference_v<Awaitable>) {
            return detail::PollAwaiter<const Type*>(&awaitable);
        } else {
            static_assert(std::move_constructible<Type>,
                          "Await a non-movable operation by reference or pointer");
            return detail::PollAwaiter<Type>(std::move(awaitable));
        }
    } else {
        static_assert(
            detail::kDependentFalse<Type>,
            "A Routine can co_await Wait, WaitRealtime, NextFrame, FixedStep, Until, another Routine, "
            "a Task, or an object (or pointer/shared_ptr to one) with bool isDone() const");
    }
}

}  // namespace engine
