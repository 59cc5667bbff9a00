// The cap on argon2id runs at once: each holds its whole memory cost, so a burst of sign-ins waits
// for a place instead of adding up.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/account/PasswordHasher.h"

namespace {

using server::HashSlots;
using server::PasswordHasher;

// Bounded: true once the condition holds, false after five seconds.
template <class Condition>
bool Eventually(Condition condition) {
    // The steady clock keeps the limit at five seconds even if the system time is changed during
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(PasswordHasherTest, WithEveryPlaceTakenHashesAndChecksWaitUntilOneIsFree) {
    const PasswordHasher hasher({8, 1}, 2);
    // Hashed while both places are free; after the two Take calls this thread would wait for
    // itself.
    const std::string stored = hasher.Hash("secret");
    // Each Slot holds its place for as long as it lives, so removing one from the vector gives the
    // place back.
    std::vector<HashSlots::Slot> taken;
    taken.push_back(hasher.Slots().Take());
    taken.push_back(hasher.Slots().Take());

    std::atomic<int> finished{0};
    std::atomic<bool> verified{false};
    std::thread hashing([&] {
        (void)hasher.Hash("other");
        ++finished;
    });
    std::thread checking([&] {
        verified = hasher.Verify(stored, "secret");
        ++finished;
    });
    // Waits until both threads are queued, otherwise finished could be 0 merely because they
    // hadn't started.
    ASSERT_TRUE(Eventually([&] { return hasher.Slots().Waiting() == 2; }));
    EXPECT_EQ(finished, 0) << "a hash ran without a place";

    taken.pop_back();  // one place: one of them runs, then the other
    ASSERT_TRUE(Eventually([&] { return finished == 2; }));
    hashing.join();
    checking.join();
    EXPECT_TRUE(verified);
    // The peak of 2 comes from the places the test took itself; the two threads must not push it
    // to 3.
    EXPECT_EQ(hasher.Slots().Peak(), 2);
}

TEST(PasswordHasherTest, ABurstOfSignInsNeverRunsMoreHashesThanThePlaces) {
    for (const int places : {1, 3}) {
        const PasswordHasher hasher({1024, 1}, places);
        const std::string stored = hasher.Hash("secret");
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 12; ++i)
            threads.emplace_back([&, i] {
                // Odd threads use the right password and even ones the wrong one, so six of each
                // must get the matching verdict.
                const bool right = i % 2 == 1;
                if (hasher.Verify(stored, right ? "secret" : "wrong") != right) ++wrong;
                // Hash runs first and has to return its place before Verify takes one. With a
                // single place, a thread still holding it would wait forever.
                if (!hasher.Verify(hasher.Hash("mine"), "mine")) ++wrong;
            });
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(wrong, 0) << places;
        // An upper bound only, since nothing forces the threads to overlap.
        EXPECT_LE(hasher.Slots().Peak(), places);
        EXPECT_EQ(hasher.Slots().Waiting(), 0);
    }
}

TEST(PasswordHasherTest, ThereIsAlwaysAtLeastOnePlace) {
    // Zero and negative counts are raised to 1; with no place at all every hash would wait
    // forever.
    EXPECT_EQ(HashSlots(0).Places(), 1);
    EXPECT_EQ(HashSlots(-3).Places(), 1);
    EXPECT_EQ(HashSlots(4).Places(), 4);
}

}  // namespace
