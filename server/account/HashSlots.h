#pragma once

#include <condition_variable>
#include <mutex>

namespace server {

/// A bounded number of places for password hashes: each argon2id run holds tens of MiB, so a burst
/// of sign-ins waits here instead of growing the server's memory with every request thread.
class HashSlots {
public:
    /// At least one place.
    explicit HashSlots(int places);
    HashSlots(const HashSlots&) = delete;
    HashSlots& operator=(const HashSlots&) = delete;

    /// A place held until it goes out of scope.
    class Slot {
    public:
        explicit Slot(HashSlots& slots) : m_slots(&slots) {}
        Slot(Slot&& other) noexcept : m_slots(other.m_slots) { other.m_slots = nullptr; }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        Slot& operator=(Slot&&) = delete;
        ~Slot() {
            if (m_slots) m_slots->Release();
        }

    private:
        HashSlots* m_slots;
    };

    /// Waits for a free place.
    [[nodiscard]] Slot Take();

    int Places() const { return m_places; }
    /// Callers waiting for a place now.
    int Waiting() const;
    /// The most places ever held at once.
    int Peak() const;

private:
    void Release();

    const int m_places;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    int m_held = 0;
    int m_waiting = 0;
    int m_peak = 0;
};

}  // namespace server
