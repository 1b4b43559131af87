/*
 * Runs posted jobs on a fixed set of threads that share one mutex-guarded list. post() appends a
 * job and wakes one thread. stop() raises a flag that lets the serve() loops end once the list is
 * empty.
 */
#include "JobThreads.hpp"

#include <algorithm>
#include <pthread.h>

namespace runloop::detail {

JobThreads::JobThreads(std::string threadName, unsigned count) : name(std::move(threadName)) {
    threads.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        threads.emplace_back([this] { serve(); });
    }
}

JobThreads::~JobThreads() {
    stop();
}

void JobThreads::post(Job job) {
    {
        std::lock_guard lock(mutex);
        if (!stopping) {
            jobs.push_back(std::move(job));
            wake.notify_one();
            return;
        }
    }
    // Reached only after stop() was called. The lock is already released, so the job may itself
    // call post() without deadlocking.
    job();
}

void JobThreads::stop() {
    {
        std::lock_guard lock(mutex);
        // The destructor calls this again after an explicit stop(); returning here keeps the
        // threads from being joined twice.
        if (stopping) {
            return;
        }
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

bool JobThreads::isServing() const {
    const auto self = std::this_thread::get_id();
    return std::any_of(threads.begin(), threads.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void JobThreads::serve() {
    // Linux limits thread names to 15 characters.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            // Waking with an empty list means stopping is set. With 3 jobs still queued, all 3 are
            // run before the threads return.
            if (jobs.empty()) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

} // namespace runloop::detail
