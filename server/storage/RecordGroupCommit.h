#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/ConnectionPool.h"
#include "server/storage/Storage.h"

namespace server {

/// Stores save records in groups: uploads that arrive while a commit is under way wait for it,
/// then go together in one transaction, with one sync to disk. Each caller returns only once the
/// transaction holding its record has committed, so an answered upload is still durable. The
/// caller that finds no commit under way does the next one, for everyone waiting: no thread of
/// its own.
class RecordGroupCommit {
public:
    explicit RecordGroupCommit(ConnectionPool& pool) : m_pool(pool) {}

    /// Stores the record unless the stored one carries a later DataTime; true when stored.
    bool Put(AccountId id, const std::string& key, const RecordRow& record);

private:
    struct Pending {
        AccountId id;
        const std::string& key;
        const RecordRow& record;
        bool stored = false;
        bool done = false;
        std::exception_ptr error;
    };

    void CommitGroup(const std::vector<Pending*>& group);

    ConnectionPool& m_pool;
    std::mutex m_mutex;
    std::condition_variable m_committed;
    std::vector<Pending*> m_waiting;
    bool m_committing = false;
};

}  // namespace server
