#pragma once

#include <chrono>
#include <functional>

// The app's queues. There is one way back to the main thread: post to the main queue.
//
//   runloop::main().post([] { /* runs on the main thread, after the jobs posted before it */ });
//   runloop::background().post([] { /* runs on a pool thread */ });
namespace runloop {

using Job = std::function<void()>;
using Clock = std::chrono::steady_clock;

// The main queue: jobs posted from any thread run one at a time, in post order, on the main thread
// (the thread that first used it, or the one that called bindToCurrentThread()).
class MainQueue {
public:
    // Thread-safe. Wakes the main thread (see setWakeHook).
    void post(Job job);

    // Main thread only. Runs the oldest job if there is one; returns whether a job ran.
    bool runOne();
    // Main thread only. Runs jobs until none is queued or the deadline passes; true when idle.
    bool runUntilIdle(Clock::time_point deadline);
    // Main thread only. Blocks until a job is queued or the deadline passes; true when one is queued.
    bool waitForWork(Clock::time_point deadline);
    // Number of jobs queued now.
    std::size_t pending() const;

    // Called (on the posting thread) after every post, so a host sleeping in its own event wait
    // can wake up. Set it from the main thread before other threads post.
    void setWakeHook(std::function<void()> hook);

    // Makes the calling thread the main thread (hosts and tests call this first).
    void bindToCurrentThread();
};

MainQueue& main();

// Whether the calling thread is the main thread (false on every thread until one is bound or
// claimed by a main-thread function).
bool isMainThread();

// Debug builds abort with a message naming `what` and what to do instead when called off the
// main thread; release builds do nothing.
void assertMainThread(const char* what);

// Runs jobs one at a time, in post order, on a thread of its own.
class SerialQueue {
public:
    explicit SerialQueue(const char* name);
    ~SerialQueue(); // finishes the queued jobs, then joins; never destroy it from one of its jobs
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(Job job);
    // Whether the calling thread is this queue's thread.
    bool isCurrent() const;

private:
    struct State;
    State* state;
};

// A small pool for work that must leave the caller's thread. Its threads start on the first post;
// at exit they finish the queued jobs and are joined, so a job must not wait for the main queue.
class ThreadPool {
public:
    void post(Job job);
};

ThreadPool& background();

} // namespace runloop
