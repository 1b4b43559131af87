/*
 * Tests coroutine tasks: which thread they resume on, how results and exceptions reach an awaiter,
 * and what becomes of a task that is never started or that throws with nothing awaiting it. A
 * spawned task hops between threads while the test thread drains the main queue until the task
 * sets a flag. The tasks set that flag after resumeOnMain(), so it is written and read on one
 * thread and can be a plain bool.
 */
#include "foundation/Console.hpp"
#include "runloop/Queues.hpp"
#include "runloop/Task.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using runloop::Task;

// Drives the main queue until `done` holds.
void runMainUntil(const bool& done) {
    const auto deadline = runloop::Clock::now() + std::chrono::seconds(60);
    // waitForWork() gives false at the deadline, which ends the loop and lets the assertion below
    // report the stuck task.
    while (!done && runloop::main().waitForWork(deadline)) {
        runloop::main().runUntilIdle(deadline);
    }
    ASSERT_TRUE(done) << "the task did not finish";
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { runloop::main().bindToCurrentThread(); }
};

// Resumes the awaiting coroutine on a serial queue, the way a network session's callback queue does.
struct OnQueue {
    // await_ready() returning false forces a suspension, so the continuation really goes through
    // the queue; await_resume() then yields value on the queue's thread.
    runloop::SerialQueue& queue;
    int value;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuation) {
        queue.post([continuation] { continuation.resume(); });
    }
    int await_resume() const noexcept { return value; }
};

struct Hops {
    bool startedOnMain = false;
    bool backgroundOffMain = false;
    bool queueCurrent = false;
    bool backOnMain = false;
    int fromQueue = 0;
};

// Returns -1 if it is still on the main thread, so a missing hop would make hop() report 7 - 1 = 6
// instead of 7 + 42 = 49.
Task<int> offMainSum(int a, int b) {
    co_await runloop::resumeOnBackground();
    co_return runloop::isMainThread() ? -1 : a + b;
}

Task<void> hop(Hops& hops, runloop::SerialQueue& queue, bool& done) {
    hops.startedOnMain = runloop::isMainThread();
    co_await runloop::resumeOnBackground();
    hops.backgroundOffMain = !runloop::isMainThread();
    hops.fromQueue = co_await OnQueue{queue, 7};
    hops.queueCurrent = queue.isCurrent();
    hops.fromQueue += co_await offMainSum(20, 22);
    co_await runloop::resumeOnMain();
    hops.backOnMain = runloop::isMainThread();
    done = true;
}

TEST_F(TaskTest, SpawnedTaskResumesOnTheRequestedThreadsAndRunsToItsEnd) {
    runloop::SerialQueue queue("test.callbacks");
    Hops hops;
    bool done = false;
    runloop::spawn(hop(hops, queue, done));
    runMainUntil(done);
    EXPECT_TRUE(hops.startedOnMain);
    EXPECT_TRUE(hops.backgroundOffMain);
    EXPECT_TRUE(hops.queueCurrent);
    EXPECT_EQ(hops.fromQueue, 7 + 42);
    EXPECT_TRUE(hops.backOnMain);
}

// The move-only result shows that a task hands its value over without copying it.
Task<std::unique_ptr<std::string>> failAfterHop(bool fail) {
    co_await runloop::resumeOnBackground();
    if (fail) {
        throw std::runtime_error("no reply");
    }
    co_return std::make_unique<std::string>("reply");
}

Task<void> outer(std::vector<std::string>& seen, bool& done) {
    seen.push_back(*co_await failAfterHop(false));
    try {
        co_await failAfterHop(true);
        seen.push_back("not thrown");
    } catch (const std::runtime_error& error) {
        seen.push_back(error.what());
    }
    co_await runloop::resumeOnMain();
    done = true;
}

TEST_F(TaskTest, AwaitedTasksHandTheirResultOrExceptionToTheAwaiter) {
    std::vector<std::string> seen;
    bool done = false;
    runloop::spawn(outer(seen, done));
    runMainUntil(done);
    EXPECT_EQ(seen, (std::vector<std::string>{"reply", "no reply"}));
}

// Takes the pointer by value so that the coroutine frame holds a reference of its own, which makes
// the frame's lifetime visible in use_count().
Task<void> setFlag(std::shared_ptr<bool> flag) {
    *flag = true;
    co_return;
}

TEST_F(TaskTest, ATaskNeitherAwaitedNorSpawnedNeverRunsAndFreesItsFrame) {
    auto flag = std::make_shared<bool>(false);
    {
        auto task = setFlag(flag);
        // One reference is the local flag, the other the frame's; destroying the task frees the
        // frame and brings the count back to 1.
        EXPECT_EQ(flag.use_count(), 2);
    }
    EXPECT_FALSE(*flag);
    EXPECT_EQ(flag.use_count(), 1);
}

Task<void> throwOnMain() {
    co_await runloop::resumeOnMain();
    throw std::runtime_error("lost reply");
}

// Nothing awaits throwOnMain(), so its exception has no one to go to: release builds print it and
// carry on, debug builds print it and end the program.
TEST(TaskDeathTest, ExceptionEscapingASpawnedTaskIsPrintedAndEndsTheProgramInDebugBuilds) {
#ifdef NDEBUG
    foundation::ConsoleCapture capture;
    runloop::main().bindToCurrentThread();
    runloop::spawn(throwOnMain());
    runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(30));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"A spawned task ended with an exception: lost reply"}));
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            // The console writes to standard output; death tests read standard error.
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            runloop::main().bindToCurrentThread();
            runloop::spawn(throwOnMain());
            runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(30));
        },
        "A spawned task ended with an exception: lost reply");
#endif
}

} // namespace
