/*
 * Keeps spawned coroutines alive until they end, their owner dies or the context is destroyed.
 * Spawn wraps the task's frame in a SpawnedChain, puts it in the context's list and runs it; the
 * chain later takes itself out through RootFinished or OwnerDied, which both end in Release. The
 * list owns the chain object, and the chain destroys its root frame.
 */
#include "engine/async/AsyncContext.h"

#include <iterator>
#include <string>
#include <utility>

#include "engine/async/detail/DescribeException.h"
#include "engine/async/detail/TaskChain.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {
namespace detail {

/// A spawned chain: the context owns its outermost frame until the chain ends.
class SpawnedChain final : public TaskChain {
public:
    SpawnedChain(AsyncContext& context, std::coroutine_handle<TaskPromise<void>> root,
                 std::shared_ptr<Lifetime> owner, std::string ownerName)
        : TaskChain(std::move(owner), std::move(ownerName)), m_context(context), m_root(root) {}

    void RootFinished() override {
        // The error is held by the promise inside the frame, so it is logged before Release
        // destroys that frame. Nothing may touch the chain after Release.
        if (std::exception_ptr error = m_root.promise().outcome.error()) {
            const std::string where = hasOwner() ? " of '" + ownerName() + "'" : std::string();
            Debug::LogError("Unhandled exception in a task" + where + ": " + DescribeException(error));
        }
        Release(this);
    }

    void OwnerDied() override { Release(this); }

    void DestroyRoot() { m_root.destroy(); }

    std::list<std::unique_ptr<SpawnedChain>>::iterator position;

private:
    // Destroys the frames (the caller may be running inside one of them at its final
    // point, which is allowed) and then the chain itself.
    static void Release(SpawnedChain* chain) {
        // The chain leaves the list before its frames go, because their destructors may spawn and
        // change the list. `owned` keeps the chain object alive until the frames are destroyed.
        std::unique_ptr<SpawnedChain> owned = std::move(*chain->position);
        chain->m_context.m_spawned.erase(chain->position);
        owned->DestroyRoot();
    }

    AsyncContext& m_context;
    std::coroutine_handle<TaskPromise<void>> m_root;
};

}  // namespace detail

AsyncContext::AsyncContext(WorkerPool& workers, MainThreadQueue& mainThread)
    : m_workers(workers), m_mainThread(mainThread) {}

AsyncContext::~AsyncContext() {
    // A frame's destructors may spawn again; keep going until nothing is left.
    while (!m_spawned.empty()) {
        std::unique_ptr<detail::SpawnedChain> chain = std::move(m_spawned.front());
        m_spawned.pop_front();
        chain->DestroyRoot();
    }
}

void Spawn(AsyncContext& context, Task<void> task, const Object* owner) {
    // This takes the frame away from the task, so each refusal below has to destroy it.
    auto root = detail::TaskAccess::Release(task);
    if (!root) throw EngineError("Spawn was given an empty task");
    if (root.promise().started) {
        root.destroy();
        throw EngineError("Spawn was given a task that has already started");
    }
    if (owner && !owner->IsAlive()) {
        root.destroy();
        return;
    }
    auto chain = std::make_unique<detail::SpawnedChain>(context, root, owner ? owner->lifetime() : nullptr,
                                                        owner ? owner->name() : std::string());
    detail::SpawnedChain& bound = *chain;
    context.m_spawned.push_back(std::move(chain));
    // Has to be set before resume: a task that finishes without suspending is released during that
    // call, and Release needs the position. For the same reason `bound` may be gone once resume
    // returns.
    bound.position = std::prev(context.m_spawned.end());
    root.promise().started = true;
    root.promise().chain = &bound;
    root.resume();
}

}  // namespace engine
