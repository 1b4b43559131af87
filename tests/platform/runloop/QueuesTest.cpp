/*
 * Tests the main queue, serial queues and the background pool: job order, the thread a job runs
 * on, deadlines, and what happens to queued jobs at destruction or exit. The main queue is shared
 * by the whole process, so its fixture binds it to the test's thread and drains it before each
 * test. Its jobs run when the test drains it, whereas the other queues run theirs on threads of
 * their own.
 */
#include "runloop/Queues.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using runloop::Clock;

Clock::time_point soon() {
    return Clock::now() + std::chrono::seconds(30);
}

class MainQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        runloop::main().bindToCurrentThread();
        runloop::main().runUntilIdle(soon());
    }
};

TEST_F(MainQueueTest, RunsJobsFromManyThreadsInPostOrderOnTheMainThread) {
    std::vector<int> order;
    std::vector<bool> onMain;
    constexpr int perThread = 200;
    // Needs no lock: the posting threads merely queue the call, and it runs later on this thread,
    // after they have been joined.
    auto record = [&](int value) {
        order.push_back(value);
        onMain.push_back(runloop::isMainThread());
    };
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Encodes thread and position in one number: t = 2 and i = 5 give 405, and 405 /
                // 200 is 2 again in the check below.
                runloop::main().post([&, t, i] { record(t * perThread + i); });
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(runloop::main().pending(), 4U * perThread);
    EXPECT_TRUE(runloop::main().runUntilIdle(soon()));
    ASSERT_EQ(order.size(), 4U * perThread);
    // Per posting thread, jobs keep their post order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int value : order) {
            if (value / perThread == t) {
                EXPECT_GT(value, last);
                last = value;
            }
        }
    }
    EXPECT_EQ(std::count(onMain.begin(), onMain.end(), true), 4 * perThread);
}

TEST_F(MainQueueTest, RunUntilIdleRunsJobsPostedByJobsAndStopsAtTheDeadline) {
    std::vector<int> order;
    runloop::main().post([&] {
        order.push_back(1);
        // Goes behind job 2, which is already queued by the time this job runs, hence the order 1,
        // 2, 3.
        runloop::main().post([&] { order.push_back(3); });
    });
    runloop::main().post([&] { order.push_back(2); });
    EXPECT_TRUE(runloop::main().runUntilIdle(soon()));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    runloop::main().post([&] { order.push_back(4); });
    // With the deadline already past, the job stays queued and the call reports false; runOne()
    // then runs it and finds nothing the second time.
    EXPECT_FALSE(runloop::main().runUntilIdle(Clock::now() - std::chrono::seconds(1)));
    EXPECT_EQ(runloop::main().pending(), 1U);
    EXPECT_TRUE(runloop::main().runOne());
    EXPECT_FALSE(runloop::main().runOne());
    EXPECT_EQ(order.back(), 4);
}

TEST_F(MainQueueTest, WaitForWorkWakesOnPostAndCallsTheWakeHook) {
    std::atomic<int> wakes{0};
    runloop::main().setWakeHook([&] { ++wakes; });
    EXPECT_FALSE(runloop::main().waitForWork(Clock::now()));
    std::thread poster([] { runloop::main().post([] {}); });
    EXPECT_TRUE(runloop::main().waitForWork(soon()));
    poster.join();
    EXPECT_EQ(wakes.load(), 1);
    // The hook refers to the local wakes, so it must be removed before this test returns; the
    // queue lives on.
    runloop::main().setWakeHook(nullptr);
    EXPECT_TRUE(runloop::main().runUntilIdle(soon()));
}

TEST_F(MainQueueTest, OnlyTheBoundThreadIsTheMainThread) {
    EXPECT_TRUE(runloop::isMainThread());
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = runloop::isMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
}

TEST(AssertMainThreadDeathTest, AbortsOffTheMainThreadInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertMainThread checks only in debug builds";
#else
    // The threadsafe style runs the test binary afresh for the child instead of continuing from a
    // plain fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            runloop::main().bindToCurrentThread();
            std::thread([] { runloop::assertMainThread("Model::publish"); }).join();
        },
        "Model::publish was used off the main thread; post to runloop::main\\(\\) instead");
#endif
}

TEST(SerialQueueTest, RunsJobsInPostOrderOnItsOwnThreadAndFinishesThemOnDestruction) {
    std::vector<int> order;
    std::atomic<int> onQueue{0};
    {
        // The inner block destroys the queue, which finishes the posted jobs first; after that,
        // order can be read here without a lock.
        runloop::SerialQueue queue("test.serial");
        EXPECT_FALSE(queue.isCurrent());
        for (int i = 0; i < 500; ++i) {
            queue.post([&, i] {
                order.push_back(i);
                onQueue += queue.isCurrent() && !runloop::isMainThread() ? 1 : 0;
            });
        }
    }
    ASSERT_EQ(order.size(), 500U);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(order[i], i);
    }
    EXPECT_EQ(onQueue.load(), 500);
}

TEST(ThreadPoolTest, RunsJobsOffTheCallingThread) {
    constexpr int count = 64;
    std::mutex mutex;
    std::vector<std::thread::id> ids;
    std::promise<void> done;
    for (int i = 0; i < count; ++i) {
        runloop::background().post([&] {
            std::lock_guard lock(mutex);
            ids.push_back(std::this_thread::get_id());
            if (ids.size() == count) {
                done.set_value();
            }
        });
    }
    done.get_future().wait();
    // The last job sets the promise while still holding the mutex, so taking it here waits for
    // that job to release it.
    std::lock_guard lock(mutex);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), std::this_thread::get_id()), 0);
}

} // namespace

namespace {

TEST(ThreadPoolDeathTest, FinishesQueuedJobsWhenTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i < 100; ++i) {
                // Job 99, the last one queued, is the one that prints, and the exit follows at
                // once, so the message shows that exiting works through the queue first.
                runloop::background().post([i] {
                    if (i == 99) {
                        std::fputs("last pool job ran\n", stderr);
                    }
                });
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "last pool job ran");
}

} // namespace
