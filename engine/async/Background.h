#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncContext.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/async/WorkerPool.h"
#include "engine/async/detail/PendingResult.h"
#include "engine/async/detail/TaskPromise.h"

namespace engine {
namespace detail {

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
/// runs and its value is discarded. Name a lambda that captures by value before
/// passing it (see the g++ 12 note in Task.h).
template <class F>
Task<std::invoke_result_t<F&>> Background(AsyncContext& context, F fn) {
    return detail::RunInBackground(context.workers(), context.mainThread(), std::move(fn));
}

}  // namespace engine
