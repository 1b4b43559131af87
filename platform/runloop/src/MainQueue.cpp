/*
 * Keeps one process-wide list of jobs that any thread may append to and the owner thread drains.
 * post() stores a job under the mutex, then signals both the condition variable and the host's
 * hook; waitForWork() sleeps on that variable and runOne() takes the front job. Ownership is a
 * thread id that bindToCurrentThread() sets outright, or that the first checked call claims.
 */
#include "runloop/Queues.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace runloop {
namespace {

struct MainState {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::function<void()> wakeHook;
    std::atomic<std::thread::id> owner{};
};

// Never destroyed: pool and queue threads may still post while statics are torn down at exit.
MainState& state() {
    static MainState* const instance = new MainState;
    return *instance;
}

// The first caller of a main-thread function becomes the main thread unless one was bound.
void claimIfUnbound() {
    // The swap succeeds only while owner still holds the empty id, so when two threads race, one
    // claims it and the other leaves it alone.
    std::thread::id none{};
    state().owner.compare_exchange_strong(none, std::this_thread::get_id());
}

} // namespace

void MainQueue::post(Job job) {
    MainState& s = state();
    std::function<void()> hook;
    {
        std::lock_guard lock(s.mutex);
        s.jobs.push_back(std::move(job));
        // Copied so that it can be called after unlocking; a hook that calls pending() would
        // otherwise deadlock on the mutex.
        hook = s.wakeHook;
    }
    s.wake.notify_one();
    if (hook) {
        hook();
    }
}

bool MainQueue::runOne() {
    assertMainThread("runloop::main().runOne()");
    MainState& s = state();
    Job job;
    {
        std::lock_guard lock(s.mutex);
        if (s.jobs.empty()) {
            return false;
        }
        job = std::move(s.jobs.front());
        s.jobs.pop_front();
    }
    // Runs unlocked, so the job may post further jobs; they go behind those already queued.
    job();
    return true;
}

bool MainQueue::runUntilIdle(Clock::time_point deadline) {
    assertMainThread("runloop::main().runUntilIdle()");
    // The deadline is checked only between jobs, so a long job can overrun it. If it has already
    // passed, no job runs and the result just tells whether the queue is empty.
    while (Clock::now() < deadline) {
        if (!runOne()) {
            return true;
        }
    }
    return pending() == 0;
}

bool MainQueue::waitForWork(Clock::time_point deadline) {
    assertMainThread("runloop::main().waitForWork()");
    MainState& s = state();
    std::unique_lock lock(s.mutex);
    return s.wake.wait_until(lock, deadline, [&] { return !s.jobs.empty(); });
}

std::size_t MainQueue::pending() const {
    MainState& s = state();
    std::lock_guard lock(s.mutex);
    return s.jobs.size();
}

void MainQueue::setWakeHook(std::function<void()> hook) {
    assertMainThread("runloop::main().setWakeHook()");
    MainState& s = state();
    std::lock_guard lock(s.mutex);
    s.wakeHook = std::move(hook);
}

void MainQueue::bindToCurrentThread() {
    state().owner.store(std::this_thread::get_id());
}

MainQueue& main() {
    static MainQueue queue;
    return queue;
}

bool isMainThread() {
    return state().owner.load() == std::this_thread::get_id();
}

void assertMainThread([[maybe_unused]] const char* what) {
    // Claims in release builds too, where only the check below is compiled out.
    claimIfUnbound();
#ifndef NDEBUG
    if (!isMainThread()) {
        std::fprintf(stderr, "%s was used off the main thread; post to runloop::main() instead.\n", what);
        std::fflush(stderr);
        std::abort();
    }
#endif
}

} // namespace runloop
