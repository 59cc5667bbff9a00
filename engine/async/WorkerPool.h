#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Threads for blocking work (file reads, decoding, web requests). Jobs must not
/// touch scene objects; they hand results back through the MainThreadQueue.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    /// Finishes the jobs already queued, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> job);
    std::size_t threadCount() const { return m_threads.size(); }

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace engine
