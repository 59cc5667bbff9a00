/*
 * Lends out connections made up front: Take waits for an idle one and wraps it in a Lease, whose
 * destructor gives it back through Return and so wakes a waiting thread.
 */
#include "server/storage/ConnectionPool.h"

namespace server {

ConnectionPool::ConnectionPool(Factory factory, int size) {
    for (int i = 0; i < size; ++i) m_idle.push_back(factory());
    // Kept aside so that Dialect() needs neither a connection nor the lock.
    if (!m_idle.empty()) m_dialect = m_idle.front()->Dialect();
}

ConnectionPool::Lease ConnectionPool::Take() {
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [&] { return !m_idle.empty(); });
    std::unique_ptr<SqlConnection> connection = std::move(m_idle.back());
    m_idle.pop_back();
    return Lease(*this, std::move(connection));
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(connection));
    }
    // Notified after the lock is released, so the woken thread need not wait for it.
    m_returned.notify_one();
}

}  // namespace server
