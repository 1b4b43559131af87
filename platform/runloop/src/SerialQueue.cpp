/*
 * Forwards to a JobThreads with a single thread, which keeps queued jobs in order; deleting the
 * state finishes them and joins the thread.
 */
#include "JobThreads.hpp"

namespace runloop {

struct SerialQueue::State {
    explicit State(const char* name) : threads(name, 1) {}
    detail::JobThreads threads;
};

SerialQueue::SerialQueue(const char* name) : state(new State(name)) {}

SerialQueue::~SerialQueue() {
    delete state;
}

void SerialQueue::post(Job job) {
    state->threads.post(std::move(job));
}

bool SerialQueue::isCurrent() const {
    return state->threads.isServing();
}

} // namespace runloop
