/*
 * Bounds concurrent work with a counter under a mutex: Take blocks until a place is free, and the
 * Slot it returns gives the place back through Release.
 */
#include "server/account/HashSlots.h"

#include <algorithm>

namespace server {

// With zero places Take would wait forever.
HashSlots::HashSlots(int places) : m_places(std::max(places, 1)) {}

HashSlots::Slot HashSlots::Take() {
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_freed.wait(lock, [&] { return m_held < m_places; });
    --m_waiting;
    ++m_held;
    m_peak = std::max(m_peak, m_held);
    return Slot(*this);
}

void HashSlots::Release() {
    {
        std::lock_guard lock(m_mutex);
        --m_held;
    }
    // Notified outside the lock, so the woken thread does not at once block on it.
    m_freed.notify_one();
}

int HashSlots::Waiting() const {
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

int HashSlots::Peak() const {
    std::lock_guard lock(m_mutex);
    return m_peak;
}

}  // namespace server
