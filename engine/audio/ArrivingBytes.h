#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The bytes of a file that is still arriving (a song being downloaded): one writer appends
/// pieces and finally marks the end, any number of readers read what is there, waiting a bounded
/// time for what is not there yet. Every member is safe on any thread.
class ArrivingBytes {
public:
    /// The size the whole file will have, when the sender said so.
    std::optional<std::uint64_t> expectedSize() const;
    void SetExpectedSize(std::uint64_t bytes);

    void Append(std::string_view piece);
    /// No more bytes will come: `error` empty when the file is complete, else why it broke off.
    void Finish(std::string error = {});
    /// Calls `then` (on the finishing or appending thread, or at once) as soon as at least `bytes`
    /// have arrived or the file is finished. One waiter at a time; a later call replaces it.
    void WhenAvailable(std::size_t bytes, std::function<void()> then);

    std::size_t size() const;
    bool finished() const;
    /// Why the file broke off; empty while it arrives and when it arrived whole.
    std::string error() const;
    /// The bytes that have arrived so far.
    std::string Snapshot() const;

    /// Copies up to `count` bytes from `offset` into `out`, waiting up to `wait` for at least one to
    /// arrive there. The number copied: 0 at the end of a finished file, or when nothing came in time.
    std::size_t ReadAt(std::size_t offset, char* out, std::size_t count,
                       std::chrono::milliseconds wait) const;
    /// Waits up to `wait` until the file holds `bytes` or is finished; true when it holds them.
    bool WaitFor(std::size_t bytes, std::chrono::milliseconds wait) const;

private:
    void NotifyLocked(std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::string m_bytes;
    std::optional<std::uint64_t> m_expected;
    bool m_finished = false;
    std::string m_error;
    std::size_t m_waitingFor = 0;
    std::function<void()> m_waiter;
};

}  // namespace engine
