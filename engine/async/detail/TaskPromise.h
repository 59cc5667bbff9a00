#pragma once

// The promise of Task<T>, shared by everything that starts or awaits a task (Task's own
// co_await, Spawn, a Routine awaiting a task, the main-thread hand-offs).
//
// The hand-offs use await_suspend returning bool/void rather than symmetric transfer:
// with g++ 12 a handle-returning await_suspend costs a stack frame per co_await that
// completes at once unless optimisation is on, so a long run of tasks that finish at
// once would overflow the stack in a debug or sanitizer build.

#include <concepts>
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/async/detail/Outcome.h"
#include "engine/async/detail/TaskChain.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

class TaskPromiseBase {
public:
    std::suspend_always initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> self) const noexcept {
            TaskPromiseBase& promise = self.promise();
            if (!promise.continuation) {
                if (promise.chain) promise.chain->RootFinished();
                return;
            }
            // The awaiting coroutine may still be inside the await_suspend that started
            // this task (it finished at once): then that call lets it go on by itself.
            if (!std::exchange(promise.handedOff, true)) return;
            // This frame may be destroyed by what runs next; touch nothing after it.
            ResumeInChain(promise.continuation, promise.chain);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    std::coroutine_handle<> continuation;
    TaskChain* chain = nullptr;
    bool started = false;
    bool handedOff = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    void unhandled_exception() noexcept { outcome.SetError(std::current_exception()); }
    void return_value(T value) { outcome.SetValue(std::move(value)); }

    Outcome<T> outcome;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void unhandled_exception() noexcept { outcome.SetError(std::current_exception()); }
    void return_void() { outcome.SetValue(); }

    Outcome<void> outcome;
};

template <class Promise>
concept TaskPromiseType = std::derived_from<Promise, TaskPromiseBase>;

/// Engine-internal access to a task's frame.
struct TaskAccess {
    template <class T>
    static std::coroutine_handle<TaskPromise<T>> Handle(const Task<T>& task) noexcept {
        return task.m_handle;
    }
    template <class T>
    static std::coroutine_handle<TaskPromise<T>> Release(Task<T>& task) noexcept {
        return std::exchange(task.m_handle, {});
    }
    template <class T>
    static void Reset(Task<T>& task) noexcept {
        task.Reset();
    }
};

}  // namespace detail
}  // namespace engine
