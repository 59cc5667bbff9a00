/*
 * Gathers a growing byte string under one mutex and wakes whoever waits for more of it. Append,
 * Finish and WhenAvailable end in NotifyLocked, which signals the condition variable that ReadAt
 * and WaitFor sleep on and calls the single waiter once its threshold is met. After the first
 * Finish, later pieces and errors are ignored.
 */
#include "engine/audio/ArrivingBytes.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<std::uint64_t> ArrivingBytes::expectedSize() const {
    std::lock_guard lock(m_mutex);
    return m_expected;
}

void ArrivingBytes::SetExpectedSize(std::uint64_t bytes) {
    std::lock_guard lock(m_mutex);
    m_expected = bytes;
}

void ArrivingBytes::Append(std::string_view piece) {
    std::unique_lock lock(m_mutex);
    if (m_finished) return;
    m_bytes.append(piece);
    NotifyLocked(lock);
}

void ArrivingBytes::Finish(std::string error) {
    std::unique_lock lock(m_mutex);
    if (m_finished) return;
    m_finished = true;
    m_error = std::move(error);
    NotifyLocked(lock);
}

void ArrivingBytes::WhenAvailable(std::size_t bytes, std::function<void()> then) {
    std::unique_lock lock(m_mutex);
    m_waitingFor = bytes;
    m_waiter = std::move(then);
    NotifyLocked(lock);
}

void ArrivingBytes::NotifyLocked(std::unique_lock<std::mutex>& lock) {
    m_changed.notify_all();
    // With m_waitingFor at 100 and 60 bytes held the waiter stays, unless the file has finished.
    if (!m_waiter || (!m_finished && m_bytes.size() < m_waitingFor)) return;
    // Taken out before the call, so it fires once and may register a new waiter from inside.
    std::function<void()> waiter = std::move(m_waiter);
    m_waiter = nullptr;
    // Outside the lock: the waiter may read the bytes.
    lock.unlock();
    waiter();
    lock.lock();
}

std::size_t ArrivingBytes::size() const {
    std::lock_guard lock(m_mutex);
    return m_bytes.size();
}

bool ArrivingBytes::finished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

std::string ArrivingBytes::error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

std::string ArrivingBytes::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::size_t ArrivingBytes::ReadAt(std::size_t offset, char* out, std::size_t count,
                                  std::chrono::milliseconds wait) const {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, wait, [&] { return m_finished || m_bytes.size() > offset; });
    // Also keeps the subtraction below from wrapping. With 10 bytes held, offset 8 and count 5
    // copy 2 bytes.
    if (m_bytes.size() <= offset) return 0;
    const std::size_t copied = std::min(count, m_bytes.size() - offset);
    std::memcpy(out, m_bytes.data() + offset, copied);
    return copied;
}

bool ArrivingBytes::WaitFor(std::size_t bytes, std::chrono::milliseconds wait) const {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, wait, [&] { return m_finished || m_bytes.size() >= bytes; });
    // Checked again because the wait also ends on timeout or on a file that finished short.
    return m_bytes.size() >= bytes;
}

}  // namespace engine
