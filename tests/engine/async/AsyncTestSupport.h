#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Object.h"

namespace engine::testing {

/// An owner whose death a test decides.
class TestOwner : public Object {
public:
    explicit TestOwner(std::string name) : Object(std::move(name)) {}
    void Kill() { MarkDead(); }
};

/// Counts its destruction: proves that a coroutine frame was destroyed.
class FrameProbe {
public:
    explicit FrameProbe(int& destroyed) : m_destroyed(&destroyed) {}
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() { ++*m_destroyed; }

private:
    int* m_destroyed;
};

inline constexpr auto kWorkerTimeout = std::chrono::seconds(5);

/// Drains the queue until `done` holds; false if that takes longer than the bound.
inline bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kWorkerTimeout;
    for (;;) {
        queue.Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
}

/// Waits, without draining, until something was posted to the queue.
inline bool WaitForPost(const MainThreadQueue& queue) {
    const auto deadline = std::chrono::steady_clock::now() + kWorkerTimeout;
    while (queue.Empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace engine::testing
