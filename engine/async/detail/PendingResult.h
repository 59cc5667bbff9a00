#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/detail/Outcome.h"
#include "engine/async/detail/TaskChain.h"
#include "engine/async/detail/TaskPromise.h"

namespace engine::detail {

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

}  // namespace engine::detail
