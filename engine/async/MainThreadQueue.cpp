/*
 * Collects callables under a mutex and runs them in posting order on the thread that calls Drain,
 * where a std::exception from one is logged and the rest still run.
 */
#include "engine/async/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty()) return 0;
        // Running the swapped-out batch leaves the mutex free, so work may itself call Post
        // without deadlock.
        m_running.swap(m_queue);
    }
    const std::size_t count = m_running.size();
    for (auto& work : m_running) {
        try {
            work();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("Main-thread work failed: ") + error.what());
        }
    }
    m_running.clear();
    return count;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(m_mutex);
    return m_queue.empty();
}

}  // namespace engine
