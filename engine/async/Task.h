#pragma once

// Task<T>: a lazy asynchronous operation on C++20 coroutines.
//
// A task runs when it is awaited from another Task or a Routine, or when it is given to
// Spawn (AsyncContext.h). Results computed on a worker come from Background
// (Background.h); results delivered by a callback from CompletionSource
// (CompletionSource.h).
//
// Every piece of task code runs on the main thread: a worker only computes a value
// and hands it to the MainThreadQueue, whose Drain resumes the awaiting coroutine.
// The hand-offs never use symmetric transfer, so a long run of tasks that finish at
// once never grows the stack (detail/TaskPromise.h says why).
//
// g++ 12 destroys a lambda (or braced aggregate) temporary that lives across a
// co_await twice: `co_await Background(ctx, [p] { ... })` with a shared_ptr `p`
// frees it early. Name such a lambda first (`auto work = [p] {...};
// co_await Background(ctx, std::move(work));`); captures by reference are harmless.
//
// Parameters of a task are copied into its frame; the captures of a lambda are not.
// Give a task what it needs as parameters, or keep a capturing lambda alive for as
// long as its task runs.

#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/async/detail/TaskPromise.h"
#include "engine/core/Errors.h"

namespace engine {

namespace detail {
template <class T>
class TaskAwaiter;
}  // namespace detail

/// An asynchronous operation producing a T (void when omitted). Lazy: nothing runs
/// until it is awaited (from another Task or a Routine) or spawned. Move-only;
/// destroying it destroys its frame and every task it is waiting on, and a result
/// that arrives later for a destroyed frame is ignored.
template <class T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>,
                  "A Task yields a value; return a pointer or std::reference_wrapper");

public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    /// False for a default-constructed or moved-from task.
    bool valid() const noexcept { return static_cast<bool>(m_handle); }

    /// Runs the task in place; yields its value or rethrows its exception.
    detail::TaskAwaiter<T> operator co_await() & noexcept { return detail::TaskAwaiter<T>(*this); }
    detail::TaskAwaiter<T> operator co_await() && noexcept { return detail::TaskAwaiter<T>(*this); }

private:
    friend struct detail::TaskAccess;
    friend class detail::TaskPromise<T>;
    explicit Task(std::coroutine_handle<promise_type> handle) noexcept : m_handle(handle) {}
    void Reset() noexcept {
        if (m_handle) std::exchange(m_handle, {}).destroy();
    }

    std::coroutine_handle<promise_type> m_handle;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

/// Starts a task inside the awaiting task's chain and waits for its end.
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(Task<T>& task) noexcept : m_task(&task) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    // The awaiting frame is being destroyed while the task runs: the task goes with it,
    // so it can never resume a dead frame.
    ~TaskAwaiter() {
        if (m_suspended) TaskAccess::Reset(*m_task);
    }

    bool await_ready() const {
        auto handle = TaskAccess::Handle(*m_task);
        if (!handle) throw EngineError("Awaited an empty task");
        return handle.done();
    }

    template <TaskPromiseType Promise>
    bool await_suspend(std::coroutine_handle<Promise> awaiting) {
        auto handle = TaskAccess::Handle(*m_task);
        TaskPromise<T>& task = handle.promise();
        if (task.started) throw EngineError("This task is already being awaited elsewhere");
        task.started = true;
        task.continuation = awaiting;
        task.chain = awaiting.promise().chain;
        handle.resume();
        if (std::exchange(task.handedOff, true)) return false;  // it finished at once
        m_suspended = true;
        return true;
    }

    T await_resume() {
        m_suspended = false;
        return TaskAccess::Handle(*m_task).promise().outcome.Take();
    }

private:
    Task<T>* m_task;
    bool m_suspended = false;
};

}  // namespace detail
}  // namespace engine
