#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the main thread from anywhere; drained once per frame.
class MainThreadQueue {
public:
    /// Thread-safe.
    void Post(std::function<void()> work);
    /// Main thread: runs what was posted before this call; work posted while it
    /// runs waits for the next frame. Returns how many ran.
    std::size_t Drain();
    bool Empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_running;
};

}  // namespace engine
