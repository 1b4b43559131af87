#include "JobThreads.hpp"

#include <algorithm>
#include <cstdlib>

namespace runloop {
namespace {

detail::JobThreads* pool = nullptr;

void stopPool() {
    pool->stop();
}

unsigned poolSize() {
    return std::clamp(std::thread::hardware_concurrency(), 2U, 4U);
}

} // namespace

void ThreadPool::post(Job job) {
    // Started on first use and never destroyed: at exit the threads finish their jobs and are
    // joined, but the job list outlives every static that might still post during teardown.
    static const bool started = [] {
        pool = new detail::JobThreads("nimbora.pool", poolSize());
        std::atexit(stopPool);
        return true;
    }();
    (void)started;
    pool->post(std::move(job));
}

ThreadPool& background() {
    static ThreadPool instance;
    return instance;
}

} // namespace runloop
