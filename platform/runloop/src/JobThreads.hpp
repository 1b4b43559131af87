#pragma once

#include "runloop/Queues.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace runloop::detail {

// A job list served by one or more threads. stop() lets the threads finish every queued job
// and joins them; jobs posted after that run on the posting thread, so none is lost.
class JobThreads {
public:
    JobThreads(std::string name, unsigned count);
    ~JobThreads();
    JobThreads(const JobThreads&) = delete;
    JobThreads& operator=(const JobThreads&) = delete;

    void post(Job job);
    void stop();
    bool isServing() const;

private:
    void serve();

    std::string name;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace runloop::detail
