#pragma once

// Running network tasks on a headless engine: frames are stepped only when the network thread
// handed something to the main thread, so no game time passes while a request waits.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/async/EngineTasks.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Harness.h"

namespace net_test {

/// Waits (real time, bounded) until work was posted to the main thread, then runs one frame.
/// False when nothing came within the bound.
inline bool StepWhenPosted(engine::testing::Harness& harness, double maxRealSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    while (harness.engine().mainThread().Empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    harness.Step();
    return true;
}

/// Runs `seconds` of game time frame by frame. While a request is in flight, the next frame waits
/// (real time, bounded) for its reply, so game time never runs ahead of the network.
inline void RunWithNetwork(engine::testing::Harness& harness, double seconds) {
    const double end = harness.engine().time().time + seconds;
    while (harness.engine().time().time < end) {
        harness.Step();
        const engine::HttpClient* client = harness.engine().FindService<engine::HttpClient>();
        if (!client) continue;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client->inFlight() > 0 && harness.engine().mainThread().Empty()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no reply in time");
            std::this_thread::yield();
        }
    }
}

template <class T>
engine::Task<void> Capture(engine::Task<T> task, std::optional<T>& value, std::exception_ptr& error) {
    try {
        value = co_await task;
    } catch (...) {
        error = std::current_exception();
    }
}

/// Runs the task to its end on the harness and yields its value (rethrowing its exception).
template <class T>
T Await(engine::testing::Harness& harness, engine::Task<T> task, double maxRealSeconds = 10) {
    std::optional<T> value;
    std::exception_ptr error;
    engine::StartTask(Capture(std::move(task), value, error));
    harness.Step();
    while (!value && !error) {
        if (!StepWhenPosted(harness, maxRealSeconds))
            throw std::runtime_error("the task did not end in time");
    }
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

inline engine::Task<bool> Finished(engine::Task<void> task) {
    co_await task;
    co_return true;
}

/// Runs a task without a value to its end on the harness (rethrowing its exception).
inline void Await(engine::testing::Harness& harness, engine::Task<void> task, double maxRealSeconds = 10) {
    Await<bool>(harness, Finished(std::move(task)), maxRealSeconds);
}

}  // namespace net_test
