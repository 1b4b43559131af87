#pragma once

#include "geo/Coordinate.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace geo {

// Hands positions to `arrive`, one a second, from a thread of its own; the queues have no timers,
// and the device must move while the app sleeps. `arrive` must post to the main queue.
class PositionReplay {
public:
    PositionReplay(std::vector<Coordinate> positions, std::function<void(Coordinate)> arrive);

private:
    void run(std::stop_token stop);

    std::vector<Coordinate> positions;
    std::function<void(Coordinate)> arrive;
    std::mutex mutex;
    std::condition_variable_any tick;
    std::jthread thread; // last: starts once the rest is ready, and is stopped and joined first
};

} // namespace geo
