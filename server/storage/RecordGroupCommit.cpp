/*
 * Put queues a pointer to an entry on its own stack and either waits or becomes the thread that
 * commits the queue. The mutex guards the queue and both flags but is released during database
 * work, so new callers can queue meanwhile.
 */
#include "server/storage/RecordGroupCommit.h"

namespace server {
namespace {

// An equal time also replaces, so repeating an upload reports success: with 100 stored, 100 and
// 101 are written, while 99 changes no row and yields false.
constexpr std::string_view kPutRecord =
    "INSERT INTO records (account_id, record_key, value, data_time, stored_at) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (account_id, record_key) DO UPDATE SET value = excluded.value, "
    "data_time = excluded.data_time, stored_at = excluded.stored_at "
    "WHERE records.data_time <= excluded.data_time";

bool PutOne(SqlConnection& connection, AccountId id, const std::string& key, const RecordRow& record) {
    return connection.Execute(kPutRecord, {id, key, record.value, record.dataTime, record.storedAt}) > 0;
}

}  // namespace

bool RecordGroupCommit::Put(AccountId id, const std::string& key, const RecordRow& record) {
    Pending mine{id, key, record, false, false, nullptr};
    std::unique_lock lock(m_mutex);
    m_waiting.push_back(&mine);
    while (!mine.done) {
        if (m_committing) {
            m_committed.wait(lock);
            continue;
        }
        m_committing = true;
        std::vector<Pending*> group;
        // Takes the whole queue, this caller's entry included; later arrivals form the next group.
        group.swap(m_waiting);
        lock.unlock();
        CommitGroup(group);
        lock.lock();
        // Set under the lock, and last: once `done` is visible, the owner may return and its entry
        // is gone.
        for (Pending* pending : group) pending->done = true;
        m_committing = false;
        m_committed.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
    return mine.stored;
}

void RecordGroupCommit::CommitGroup(const std::vector<Pending*>& group) {
    auto connection = m_pool.Take();
    if (group.size() > 1) {
        try {
            SqlTransaction transaction(*connection);
            std::vector<bool> stored;
            stored.reserve(group.size());
            for (const Pending* pending : group)
                stored.push_back(PutOne(*connection, pending->id, pending->key, pending->record));
            transaction.Commit();
            // Copied out only after the commit, so a rolled-back group leaves no entry marked as
            // stored.
            for (std::size_t i = 0; i < group.size(); ++i) group[i]->stored = stored[i];
            return;
        } catch (const std::exception&) {
            // One record's fault must not fail the others: each goes again on its own below.
        }
    }
    for (Pending* pending : group) {
        try {
            pending->stored = PutOne(*connection, pending->id, pending->key, pending->record);
        } catch (...) {
            pending->error = std::current_exception();
        }
    }
}

}  // namespace server
