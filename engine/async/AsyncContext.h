#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "engine/async/Task.h"

namespace engine {

class MainThreadQueue;
class Object;
class WorkerPool;

namespace detail {
class SpawnedChain;
}  // namespace detail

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

}  // namespace engine
