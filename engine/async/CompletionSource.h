#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncContext.h"
#include "engine/async/Task.h"
#include "engine/async/detail/PendingResult.h"
#include "engine/core/Errors.h"

namespace engine {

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
