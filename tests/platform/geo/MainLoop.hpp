#pragma once

#include "runloop/Queues.hpp"

#include <chrono>
#include <functional>

// Runs the main queue until `done` holds, waiting for jobs that other threads post; false when
// the generous deadline passes first (a hang, not a timing assumption).
inline bool runMainUntil(const std::function<bool()>& done) {
    const auto deadline = runloop::Clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (!runloop::main().runOne() && !runloop::main().waitForWork(deadline))
            return false;
    }
    return true;
}

// Runs the jobs queued now and those they queue in turn.
inline void drainMain() {
    runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(30));
}
