#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/SqlConnection.h"

namespace server {

/// A fixed set of connections handed out one thread at a time.
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Factory factory, int size);

    /// A connection for the length of the lease; waits while all are out.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : m_pool(pool), m_connection(std::move(connection)) {}
        ~Lease() { m_pool.Return(std::move(m_connection)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() { return *m_connection; }
        SqlConnection* operator->() { return m_connection.get(); }

    private:
        ConnectionPool& m_pool;
        std::unique_ptr<SqlConnection> m_connection;
    };

    Lease Take();
    SqlDialect Dialect() const { return m_dialect; }

private:
    void Return(std::unique_ptr<SqlConnection> connection);

    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
    SqlDialect m_dialect = SqlDialect::Sqlite;
};

}  // namespace server
