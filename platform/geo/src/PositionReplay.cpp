/*
 * Plays the list through once on its own thread, pausing a second before each position, the first
 * included.
 */
#include "PositionReplay.hpp"

#include <chrono>

namespace geo {

PositionReplay::PositionReplay(std::vector<Coordinate> list, std::function<void(Coordinate)> callback)
    : positions(std::move(list)), arrive(std::move(callback)),
      thread([this](std::stop_token stop) { run(stop); }) {}

void PositionReplay::run(std::stop_token stop) {
    for (const Coordinate& position : positions) {
        std::unique_lock lock(mutex);
        // The predicate stays false, so just the timeout or a stop request ends the wait.
        tick.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
        if (stop.stop_requested())
            return;
        arrive(position);
    }
}

} // namespace geo
