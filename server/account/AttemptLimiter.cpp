/*
 * Rounds the clock down to the start of a fixed window and hands that start to storage with the
 * scope and subject, so a new window means a new key to count under.
 */
#include "server/account/AttemptLimiter.h"

namespace server {

std::int64_t AttemptLimiter::WindowStart() {
    const std::int64_t now = ToMillis(m_clock.Now());
    const std::int64_t window = std::chrono::duration_cast<std::chrono::milliseconds>(m_window).count();
    // The double modulo rounds down before the epoch too: with a window of 1000 ms, 2500 gives
    // 2000 and -300 gives -1000.
    const std::int64_t start = now - (now % window + window) % window;
    // Old windows are dropped now and then (racing instances do the same harmless delete).
    if (m_lastPrune.exchange(start) != start) m_storage.PruneAttempts(start - window);
    return start;
}

bool AttemptLimiter::Allows(const std::string& scope, const std::string& subject, int limit) {
    return m_storage.Attempts(scope, subject, WindowStart()) < limit;
}

bool AttemptLimiter::Count(const std::string& scope, const std::string& subject, int limit) {
    return m_storage.CountAttempt(scope, subject, WindowStart()) <= limit;
}

void AttemptLimiter::Clear(const std::string& scope, const std::string& subject) {
    m_storage.ClearAttempts(scope, subject);
}

}  // namespace server
