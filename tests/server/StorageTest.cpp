// The database under the services: migrations, durability across a reopen, shared counters.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/storage/Migrations.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/SqliteConnection.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;

// GoogleTest builds a new fixture for each test, so each one begins with an empty database: a
// SQLite file in its own directory, or its own PostgreSQL schema when a test URL is set.
class StorageTest : public ::testing::Test {
protected:
    // Within one test every call leads to the same database, which is how the tests reopen it or
    // open it twice.
    server::ServerConfig Config() {
        server::ServerConfig config = TestConfig(data.Path());
        if (schema) config.databaseUrl = schema->Url();
        return config;
    }

    testing_support::TempDir data;
    // Null when no URL is set. As a fixture member it outlives the storages that tests hold as
    // locals, so they are closed before the schema is dropped.
    std::unique_ptr<PostgresSchema> schema =
        TestDatabaseUrl() ? std::make_unique<PostgresSchema>(*TestDatabaseUrl()) : nullptr;
};

TEST_F(StorageTest, AFreshDatabaseIsMigratedToTheLatestSchemaAndReopensAsItWas) {
    {
        // The inner scope closes this storage, so what is read afterwards must come from the
        // database and not from memory.
        auto storage = server::OpenStorage(Config());
        EXPECT_EQ(storage->SchemaVersion(), server::LatestSchemaVersion());
        const auto id = storage->CreateAccount("keep@example.org", "Email", "$argon2id$x", 1);
        ASSERT_TRUE(id);
        // A name already taken yields no id, and the first account keeps its hash, which is
        // checked again after reopening.
        EXPECT_FALSE(storage->CreateAccount("keep@example.org", "Email", "$argon2id$y", 2));
        EXPECT_TRUE(storage->PutRecord(*id, "GameUserJsonData", {"{\"Name\":\"a\"}", 100, 5}));
        // A record with an older time is refused: 99 loses against the stored 100. An equal time
        // is accepted and replaces the value, so "same time" is what remains.
        EXPECT_FALSE(storage->PutRecord(*id, "GameUserJsonData", {"{\"Name\":\"old\"}", 99, 6}));
        EXPECT_TRUE(storage->PutRecord(*id, "GameUserJsonData", {"{\"Name\":\"same time\"}", 100, 7}));
    }
    auto reopened = server::OpenStorage(Config());
    const auto account = reopened->FindAccount("keep@example.org");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->passwordHash, "$argon2id$x");
    EXPECT_EQ(reopened->FindRecord(account->id, "GameUserJsonData")->value, "{\"Name\":\"same time\"}");
}

TEST_F(StorageTest, ADatabaseFromANewerServerIsLeftAlone) {
    // The test edits the database through SqliteConnection, which makes no sense when the data is
    // in PostgreSQL.
    if (schema) GTEST_SKIP() << "the same check runs on SQLite";
    { server::OpenStorage(Config()); }
    // 99 stands for a schema later than any this server knows.
    server::SqliteConnection(Config().SqlitePath()).ExecuteScript("UPDATE schema_version SET version = 99");
    EXPECT_THROW(server::OpenStorage(Config()), server::StorageError);
    // Read over a plain connection, since OpenStorage refuses. The 99 has to be there still: a
    // refused open must not write its own version over it.
    EXPECT_EQ(server::SqliteConnection(Config().SqlitePath())
                  .Query("SELECT version FROM schema_version", {})
                  .front()
                  .Integer(0),
              99);
}

TEST_F(StorageTest, CodeChecksAreCountedAtomicallyAndACodeIsUsedOnce) {
    auto storage = server::OpenStorage(Config());
    // The code is valid from 1000 until 2000, and the checks at 1500 fall inside that span.
    storage->PutCode("a@b.org", "hash", 1000, 2000);
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const auto live = storage->CountCodeCheck("a@b.org", 1500, 5);
        ASSERT_TRUE(live);
        EXPECT_EQ(live->attempts, attempt);
    }
    // The sixth check finds the limit of 5 used up and gets nothing, although the code hasn't
    // expired.
    EXPECT_FALSE(storage->CountCodeCheck("a@b.org", 1500, 5));
    storage->PutCode("a@b.org", "hash2", 1600, 2600);
    // The moment of expiry already counts as expired: valid until 2600 means not at 2600.
    EXPECT_FALSE(storage->CountCodeCheck("a@b.org", 2600, 5)) << "expired";
    // The new code takes the place of the exhausted one. Only the first use succeeds, and
    // afterwards even a check no longer finds it.
    EXPECT_TRUE(storage->UseCode("a@b.org", "hash2", 2000));
    EXPECT_FALSE(storage->UseCode("a@b.org", "hash2", 2000));
    EXPECT_FALSE(storage->CountCodeCheck("a@b.org", 2000, 5)) << "used";
}

TEST_F(StorageTest, TwoServersOnOneDatabaseShareCountersAndTokens) {
    auto first = server::OpenStorage(Config());
    // A second, independent storage on the same database, like another server process. Anything
    // kept only in the memory of one would be missed by the other.
    auto second = server::OpenStorage(Config());
    EXPECT_EQ(first->CountAttempt("s", "x", 0), 1);
    EXPECT_EQ(second->CountAttempt("s", "x", 0), 2);
    EXPECT_EQ(first->Attempts("s", "x", 0), 2);
    const auto id = first->CreateAccount("shared@example.org", "Email", "h", 1);
    ASSERT_TRUE(id);
    second->AddToken("tokenhash", *id, 1, 100);
    EXPECT_EQ(first->FindLiveToken("tokenhash", 50), id);
    // A token lasting until 100 is live at 50 and gone at exactly 100.
    EXPECT_FALSE(first->FindLiveToken("tokenhash", 100));
    EXPECT_TRUE(first->RevokeToken("tokenhash", 60));
    // Without the revocation it would still be live at 70, so the second server has to see what
    // the first one did.
    EXPECT_FALSE(second->FindLiveToken("tokenhash", 70));
}

TEST_F(StorageTest, ConcurrentUploadsAllLand) {
    auto storage = server::OpenStorage(Config());
    std::vector<server::AccountId> ids;
    for (int i = 0; i < 8; ++i)
        ids.push_back(*storage->CreateAccount("u" + std::to_string(i) + "@example.org", "Email", "h", 1));
    std::vector<std::thread> threads;
    for (const auto id : ids) {
        // The id is copied because the loop variable changes while the threads run; the storage
        // can be shared by reference since all threads are joined before it goes.
        threads.emplace_back([&storage, id] {
            for (int n = 1; n <= 25; ++n)
                storage->PutRecord(id, "GameUserJsonData", {std::to_string(n), n, n});
        });
    }
    for (auto& thread : threads) thread.join();
    // Each account has a single writer whose times rise from 1 to 25, so the last value must be 25
    // however the threads interleave.
    for (const auto id : ids) EXPECT_EQ(storage->FindRecord(id, "GameUserJsonData")->value, "25");
}

// Uploads that arrive together share a commit; one that the database refuses (no such account)
// fails alone, and every other one of its group is stored and answered as stored.
TEST_F(StorageTest, ARefusedUploadFailsAloneInItsGroup) {
    auto storage = server::OpenStorage(Config());
    std::vector<server::AccountId> ids;
    for (int i = 0; i < 12; ++i)
        ids.push_back(*storage->CreateAccount("g" + std::to_string(i) + "@example.org", "Email", "h", 1));
    // Far beyond the ids created above, so no account has it.
    const server::AccountId missing = ids.back() + 1000;
    std::atomic<int> refused = 0;
    std::atomic<int> stored = 0;
    std::vector<std::thread> threads;
    // The <= starts 13 threads for 12 accounts; the last one writes to the missing account while
    // the others write to their own.
    for (std::size_t t = 0; t <= ids.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int n = 1; n <= 20; ++n) {
                if (t == ids.size()) {
                    // The refusal has to be caught inside the thread, because an exception leaving
                    // a thread ends the whole program.
                    try {
                        storage->PutRecord(missing, "GameUserJsonData", {"x", n, n});
                    } catch (const server::StorageError&) {
                        ++refused;
                    }
                } else if (storage->PutRecord(ids[t], "GameUserJsonData", {std::to_string(n), n, n})) {
                    ++stored;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // All 20 writes to the missing account fail and all 12 × 20 = 240 others report success. A
    // lower stored count would mean that a refusal had dragged its neighbours along.
    EXPECT_EQ(refused, 20);
    EXPECT_EQ(stored, 12 * 20);
    // Also checks the data itself, so a write reported as stored but lost would be noticed.
    for (const auto id : ids) EXPECT_EQ(storage->FindRecord(id, "GameUserJsonData")->value, "20");
    EXPECT_FALSE(storage->FindRecord(missing, "GameUserJsonData"));
}

}  // namespace
