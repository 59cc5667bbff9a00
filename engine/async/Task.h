#pragma once

// Task<T>: a lazy asynchronous operation on C++20 coroutines.
//
//   [outcome]      value or exception of a finished operation
//   [chain]        what a started chain of tasks is bound to (owner, who ends it)
//   [promise]      the Task promise and the final hand-off to the awaiting coroutine
//   [Task]         the owning handle
//   [awaiting]     co_await task from another task
//   [main thread]  results produced on any thread, resumed on the main thread
//   [entry points] AsyncContext, Spawn, Background, CompletionSource
//
// Every piece of task code runs on the main thread: a worker only computes a value
// and hands it to the MainThreadQueue, whose Drain resumes the awaiting coroutine.
// The hand-offs use await_suspend returning bool/void rather than symmetric
// transfer, so a long run of tasks that finish at once never grows the stack.
//
// g++ 12 destroys a lambda (or braced aggregate) temporary that lives across a
// co_await twice: `co_await Background(ctx, [p] { ... })` with a shared_ptr `p`
// frees it early. Name such a lambda first (`auto work = [p] {...};
// co_await Background(ctx, std::move(work));`); captures by reference are harmless.
//
// Parameters of a task are copied into its frame; the captures of a lambda are not.
// Give a task what it needs as parameters, or keep a capturing lambda alive for as
// long as its task runs.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

template <class T = void>
class Task;
class AsyncContext;

namespace detail {

// [outcome] ------------------------------------------------------------------

struct Unit {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

/// Value or exception of a finished operation; taken once.
template <class T>
class Outcome {
public:
    template <class... Args>
    void SetValue(Args&&... value) {
        m_state.template emplace<1>(std::forward<Args>(value)...);
    }
    void SetError(std::exception_ptr error) { m_state.template emplace<2>(std::move(error)); }

    bool HasError() const { return m_state.index() == 2; }
    std::exception_ptr error() const { return HasError() ? std::get<2>(m_state) : nullptr; }

    /// The value, or the exception rethrown. Throws EngineError when taken twice.
    T Take() {
        if (m_state.index() == 0) throw EngineError("The result of this task was already taken");
        if (m_state.index() == 2) {
            std::exception_ptr error = std::get<2>(m_state);
            m_state.template emplace<0>();
            std::rethrow_exception(error);
        }
        if constexpr (std::is_void_v<T>) {
            m_state.template emplace<0>();
        } else {
            T value = std::move(std::get<1>(m_state));
            m_state.template emplace<0>();
            return value;
        }
    }

private:
    std::variant<std::monostate, Stored<T>, std::exception_ptr> m_state;
};

// [chain] --------------------------------------------------------------------

/// What a started chain of tasks (a task and the tasks it awaits) belongs to.
/// Created by whoever starts the outermost task; every task awaited inside shares it.
class TaskChain {
public:
    TaskChain(std::shared_ptr<Lifetime> owner, std::string ownerName)
        : m_owner(std::move(owner)), m_ownerName(std::move(ownerName)) {}
    TaskChain(const TaskChain&) = delete;
    TaskChain& operator=(const TaskChain&) = delete;
    virtual ~TaskChain() = default;

    bool OwnerDead() const { return m_owner && !m_owner->alive; }
    bool hasOwner() const { return static_cast<bool>(m_owner); }
    const std::string& ownerName() const { return m_ownerName; }

    /// The outermost task reached its end; its frame waits at its final point.
    virtual void RootFinished() = 0;
    /// A continuation was about to run while the owner is dead: it must not run.
    virtual void OwnerDied() = 0;

private:
    std::shared_ptr<Lifetime> m_owner;
    std::string m_ownerName;
};

/// Resumes a suspended task of the chain unless the chain's owner died; then the
/// chain decides what to drop. Nothing of the chain may be touched afterwards.
inline void ResumeInChain(std::coroutine_handle<> waiter, TaskChain* chain) {
    if (chain && chain->OwnerDead()) {
        chain->OwnerDied();
        return;
    }
    waiter.resume();
}

// [promise] ------------------------------------------------------------------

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

template <class T>
class TaskAwaiter;

}  // namespace detail

// [Task] ---------------------------------------------------------------------

/// An asynchronous operation producing a T. Lazy: nothing runs until it is awaited
/// (from another Task or a Routine) or spawned. Move-only; destroying it destroys
/// its frame and every task it is waiting on, and a result that arrives later for a
/// destroyed frame is ignored.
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

// [awaiting] -----------------------------------------------------------------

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

// [main thread] --------------------------------------------------------------

/// A result that any thread may deliver once, and the one task waiting for it.
/// The waiter is resumed from MainThreadQueue::Drain; if its frame was destroyed in
/// the meantime the posted work finds it abandoned and does nothing.
template <class T>
class PendingResult : public std::enable_shared_from_this<PendingResult<T>> {
public:
    explicit PendingResult(MainThreadQueue& mainThread) : m_mainThread(mainThread) {}

    /// Any thread. False when a result was already delivered.
    template <class... Args>
    bool Complete(Args&&... value) {
        std::unique_lock lock(m_mutex);
        if (m_completed) return false;
        m_outcome.SetValue(std::forward<Args>(value)...);
        return Finish(lock);
    }
    bool Fail(std::exception_ptr error) {
        std::unique_lock lock(m_mutex);
        if (m_completed) return false;
        m_outcome.SetError(std::move(error));
        return Finish(lock);
    }

    /// Main thread. Registers the waiter; false when the result is already there.
    bool Arm(std::coroutine_handle<> waiter, TaskChain* chain) {
        std::lock_guard lock(m_mutex);
        if (m_completed) return false;
        m_waiter = waiter;
        m_chain = chain;
        m_armed = true;
        return true;
    }
    bool IsCompleted() const {
        std::lock_guard lock(m_mutex);
        return m_completed;
    }
    /// Main thread: the waiting frame is gone.
    void Abandon() { m_abandoned = true; }
    T Take() {
        std::lock_guard lock(m_mutex);
        return m_outcome.Take();
    }
    /// Main thread: the task that hands this result out was created.
    bool ClaimTask() { return !std::exchange(m_taskClaimed, true); }

private:
    bool Finish(std::unique_lock<std::mutex>& lock) {
        m_completed = true;
        const bool post = m_armed;
        lock.unlock();
        if (post) m_mainThread.Post([self = this->shared_from_this()] { self->ResumeWaiter(); });
        return true;
    }
    void ResumeWaiter() {
        if (m_abandoned || !m_waiter) return;
        ResumeInChain(std::exchange(m_waiter, {}), m_chain);
    }

    MainThreadQueue& m_mainThread;
    mutable std::mutex m_mutex;
    Outcome<T> m_outcome;      // guarded by m_mutex
    bool m_completed = false;  // guarded by m_mutex
    bool m_armed = false;      // guarded by m_mutex
    // Main thread only.
    std::coroutine_handle<> m_waiter;
    TaskChain* m_chain = nullptr;
    bool m_abandoned = false;
    bool m_taskClaimed = false;
};

/// Waits in a task for a PendingResult.
template <class T>
class PendingResultAwaiter {
public:
    explicit PendingResultAwaiter(std::shared_ptr<PendingResult<T>> result) : m_result(std::move(result)) {}
    PendingResultAwaiter(const PendingResultAwaiter&) = delete;
    PendingResultAwaiter& operator=(const PendingResultAwaiter&) = delete;
    ~PendingResultAwaiter() { m_result->Abandon(); }

    bool await_ready() const { return m_result->IsCompleted(); }
    template <TaskPromiseType Promise>
    bool await_suspend(std::coroutine_handle<Promise> awaiting) {
        return m_result->Arm(awaiting, awaiting.promise().chain);
    }
    T await_resume() { return m_result->Take(); }

protected:
    std::shared_ptr<PendingResult<T>> m_result;
};

/// Runs fn on a worker once the awaiting task has suspended, so the result always
/// comes back through the main-thread queue.
template <class F>
class BackgroundAwaiter : public PendingResultAwaiter<std::invoke_result_t<F&>> {
    using Result = std::invoke_result_t<F&>;

public:
    BackgroundAwaiter(WorkerPool& workers, MainThreadQueue& mainThread, F fn)
        : PendingResultAwaiter<Result>(std::make_shared<PendingResult<Result>>(mainThread)),
          m_workers(workers),
          m_fn(std::move(fn)) {}

    bool await_ready() const noexcept { return false; }
    template <TaskPromiseType Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiting) {
        this->m_result->Arm(awaiting, awaiting.promise().chain);
        // std::function needs a copyable job; the function itself may be move-only.
        m_workers.Submit([result = this->m_result, fn = std::make_shared<F>(std::move(m_fn))] {
            try {
                if constexpr (std::is_void_v<Result>) {
                    (*fn)();
                    result->Complete();
                } else {
                    result->Complete((*fn)());
                }
            } catch (...) {
                result->Fail(std::current_exception());
            }
        });
    }

private:
    WorkerPool& m_workers;
    F m_fn;
};

class SpawnedChain;

/// The message of an exception, for the debug log.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace detail

// [entry points] -------------------------------------------------------------

/// The threads tasks use, and the owner of spawned tasks. Destroying the context
/// destroys every spawned task still waiting; results arriving later are ignored.
/// Workers post results to the queue, so declare the MainThreadQueue first, then the
/// WorkerPool, then the context (the queue must outlive the pool's last job).
class AsyncContext {
public:
    AsyncContext(WorkerPool& workers, MainThreadQueue& mainThread);
    ~AsyncContext();
    AsyncContext(const AsyncContext&) = delete;
    AsyncContext& operator=(const AsyncContext&) = delete;

    WorkerPool& workers() const { return m_workers; }
    MainThreadQueue& mainThread() const { return m_mainThread; }
    /// Spawned tasks that have not finished yet.
    std::size_t spawnedCount() const { return m_spawned.size(); }

private:
    friend class detail::SpawnedChain;
    friend void Spawn(AsyncContext&, Task<void>, const Object*);

    WorkerPool& m_workers;
    MainThreadQueue& m_mainThread;
    std::list<std::unique_ptr<detail::SpawnedChain>> m_spawned;
};

/// Fire and forget: runs the task now up to its first suspension; the context keeps
/// it until it ends. With an owner, the task is bound to it: if the owner is dead
/// when a continuation is about to run, the whole chain is destroyed instead (none
/// of its code runs again). An exception that escapes the task is written to the
/// debug log as an error, with the owner's name. A dead owner means it never starts.
void Spawn(AsyncContext& context, Task<void> task, const Object* owner = nullptr);

namespace detail {
template <class F>
Task<std::invoke_result_t<F&>> RunInBackground(WorkerPool& workers, MainThreadQueue& mainThread, F fn) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        co_await BackgroundAwaiter<F>(workers, mainThread, std::move(fn));
    } else {
        co_return co_await BackgroundAwaiter<F>(workers, mainThread, std::move(fn));
    }
}
}  // namespace detail

/// Runs fn on a worker thread once the task is awaited; the awaiting task resumes on
/// the main thread when the MainThreadQueue is drained, with fn's value or its
/// exception. fn must not touch scene objects. If the task is dropped first, fn still
/// runs and its value is discarded.
template <class F>
Task<std::invoke_result_t<F&>> Background(AsyncContext& context, F fn) {
    return detail::RunInBackground(context.workers(), context.mainThread(), std::move(fn));
}

/// The producing side of a Task<T> whose result comes from elsewhere (a callback on
/// another thread). Copies share one operation. SetResult / SetException may be
/// called from any thread, once; the task resumes its awaiter on the main thread.
/// When the last copy is destroyed without a result, the task fails with EngineError.
template <class T = void>
class CompletionSource {
public:
    explicit CompletionSource(MainThreadQueue& mainThread)
        : m_producer(std::make_shared<Producer>(std::make_shared<detail::PendingResult<T>>(mainThread))) {}
    explicit CompletionSource(AsyncContext& context) : CompletionSource(context.mainThread()) {}

    /// The task that yields the result (main thread). One per source: a second call
    /// throws EngineError.
    Task<T> task() {
        if (!m_producer->result->ClaimTask())
            throw EngineError("CompletionSource::task() was already called for this operation");
        return Await(m_producer->result);
    }

    /// Throws EngineError when the operation already has a result.
    template <class... Args>
    void SetResult(Args&&... value) {
        if (!TrySetResult(std::forward<Args>(value)...)) ThrowCompleted();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowCompleted();
    }
    /// False when the operation already has a result.
    template <class... Args>
    bool TrySetResult(Args&&... value) {
        return m_producer->result->Complete(std::forward<Args>(value)...);
    }
    bool TrySetException(std::exception_ptr error) { return m_producer->result->Fail(std::move(error)); }

private:
    struct Producer {
        explicit Producer(std::shared_ptr<detail::PendingResult<T>> pending) : result(std::move(pending)) {}
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            result->Fail(std::make_exception_ptr(
                EngineError("The operation was abandoned before it produced a result")));
        }
        std::shared_ptr<detail::PendingResult<T>> result;
    };

    // The task holds only the result, never the producer, so dropping every source
    // is noticed even while the task waits.
    static Task<T> Await(std::shared_ptr<detail::PendingResult<T>> result) {
        if constexpr (std::is_void_v<T>) {
            co_await detail::PendingResultAwaiter<T>(std::move(result));
        } else {
            co_return co_await detail::PendingResultAwaiter<T>(std::move(result));
        }
    }
    [[noreturn]] static void ThrowCompleted() {
        throw EngineError("This operation already has a result; SetResult/SetException may be called once");
    }

    std::shared_ptr<Producer> m_producer;
};

}  // namespace engine
