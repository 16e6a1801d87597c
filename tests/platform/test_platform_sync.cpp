/*
 * Checks the interlocked operations and the critical section, first for their exact results on one
 * thread and then under contention. The contention tests run the same loop on several threads
 * through RunOnThreads and compare the total with threads times rounds, so a lost update shows as
 * a total that is too low.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "win/sync.h"

namespace {

// Each thread gets its own copy of the body, but the callers' lambdas capture by reference and so
// share their counters. All threads are joined before it returns, so the results can then be read
// without a lock.
template <typename Body>
void RunOnThreads(int threads, Body body)
{
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) {
        running.emplace_back(body);
    }
    for (auto& thread : running) {
        thread.join();
    }
}

TEST(PlatformInterlocked, IncrementAndDecrementReturnTheNewValue)
{
    volatile LONG value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    value = 0;
    EXPECT_EQ(InterlockedDecrement(&value), -1);
}

TEST(PlatformInterlocked, CompareExchangeStoresOnlyOnAMatchAndReturnsTheOldValue)
{
    volatile LONG value = 7;
    EXPECT_EQ(InterlockedCompareExchange(&value, 9, 3), 7);  // no match: unchanged
    EXPECT_EQ(value, 7);
    EXPECT_EQ(InterlockedCompareExchange(&value, 9, 7), 7);  // match: stored
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedExchange(&value, -4), 9);
    EXPECT_EQ(value, -4);
}

TEST(PlatformInterlocked, ConcurrentUpdatesLoseNothing)
{
    volatile LONG counter = 0;
    volatile LONG casCounter = 0;
    // Each round adds a net one to both counters, so 8 threads * 20000 rounds give 160000.
    RunOnThreads(8, [&] {
        for (int i = 0; i < 20000; ++i) {
            InterlockedIncrement(&counter);
            InterlockedDecrement(&counter);
            InterlockedIncrement(&counter);
            // A compare-and-swap increment loop, as a lock count that must not go wrong uses.
            LONG seen;
            // If another thread changed the value after it was read, the exchange stores nothing
            // and returns something other than seen, so the loop reads again and retries.
            do {
                seen = casCounter;
            } while (InterlockedCompareExchange(&casCounter, seen + 1, seen) != seen);
        }
    });
    EXPECT_EQ(counter, 160000);
    EXPECT_EQ(casCounter, 160000);
}

class PlatformCriticalSection : public ::testing::Test {
protected:
    void SetUp() override { InitializeCriticalSection(&section_); }
    void TearDown() override { DeleteCriticalSection(&section_); }
    CRITICAL_SECTION section_;
};

TEST_F(PlatformCriticalSection, TheOwnerMayEnterAgainAndOthersWaitUntilItLeavesAsOften)
{
    EnterCriticalSection(&section_);
    EnterCriticalSection(&section_);  // recursive: no deadlock
    // The attempt needs a thread of its own, since the owner could always enter again. It leaves
    // at once when it succeeds, and the join makes the result readable.
    auto otherThreadGetsIt = [&] {
        bool got = false;
        std::thread([&] {
            got = TryEnterCriticalSection(&section_) != FALSE;
            if (got) {
                LeaveCriticalSection(&section_);
            }
        }).join();
        return got;
    };
    EXPECT_FALSE(otherThreadGetsIt());
    LeaveCriticalSection(&section_);
    EXPECT_FALSE(otherThreadGetsIt());  // still held once
    LeaveCriticalSection(&section_);
    EXPECT_TRUE(otherThreadGetsIt());
}

TEST_F(PlatformCriticalSection, GuardsAPlainCounterAcrossThreads)
{
    long plain = 0;
    RunOnThreads(4, [&] {
        for (int i = 0; i < 20000; ++i) {
            EnterCriticalSection(&section_);
            // Read, add and store are separate steps on an ordinary variable; only the section
            // keeps two threads from interleaving them.
            plain = plain + 1;
            LeaveCriticalSection(&section_);
        }
    });
    EXPECT_EQ(plain, 80000);
}

}  // namespace
