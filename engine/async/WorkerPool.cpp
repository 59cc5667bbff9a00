/*
 * Runs submitted jobs on a fixed set of threads that take them in order from one mutex-guarded
 * queue and execute them outside the lock.
 */
#include "engine/async/WorkerPool.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
    // With no threads a queued job would never run, so 0 becomes 1.
    if (threads == 0) threads = 1;
    m_threads.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // The queue can be empty here only when stopping, so jobs left at destruction are
            // still run before the threads exit.
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        try {
            // An exception leaving a thread's function would end the process, so it is caught
            // here.
            job();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("Worker job failed: ") + error.what());
        } catch (...) {
            Debug::LogError("Worker job failed with an unknown error");
        }
    }
}

}  // namespace engine
