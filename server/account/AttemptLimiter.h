#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "server/storage/Storage.h"
#include "server/util/Clock.h"

namespace server {

/// Counts attempts per (scope, subject) in fixed windows kept in storage, so every server
/// instance on one database sees the same counts. A subject is an account or a client address.
class AttemptLimiter {
public:
    AttemptLimiter(Storage& storage, const Clock& clock, std::chrono::seconds window)
        : m_storage(storage), m_clock(clock), m_window(window) {}

    /// True while fewer than `limit` attempts were counted in the current window.
    bool Allows(const std::string& scope, const std::string& subject, int limit);
    /// Counts one attempt; true when it is still within `limit`.
    bool Count(const std::string& scope, const std::string& subject, int limit);
    void Clear(const std::string& scope, const std::string& subject);

private:
    std::int64_t WindowStart();

    Storage& m_storage;
    const Clock& m_clock;
    std::chrono::seconds m_window;
    std::atomic<std::int64_t> m_lastPrune{0};
};

}  // namespace server
