#pragma once

#include "foundation/Console.hpp"
#include "geo/SimulatedDevice.hpp"
#include "runloop/Queues.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace nimbora::testing {

// A fresh simulated device and a console capture for each test; providers' callbacks run when the
// test drains the main queue.
class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runloop::main().bindToCurrentThread();
        geo::device::resetForTests();
        console = std::make_unique<foundation::ConsoleCapture>();
    }
    void TearDown() override {
        drain();
        console.reset();
    }

    static void drain() {
        runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(10));
    }

    // Runs main-queue jobs, waiting for new ones, until `done` holds (work finishing on other
    // threads posts its result there). Fails the test after ten seconds.
    static void drainUntil(const std::function<bool()>& done) {
        auto deadline = runloop::Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (!runloop::main().waitForWork(deadline)) {
                FAIL() << "gave up waiting";
            }
            runloop::main().runUntilIdle(deadline);
        }
    }

    std::vector<std::string> lines() const { return console->lines(); }

    std::unique_ptr<foundation::ConsoleCapture> console;
};

} // namespace nimbora::testing
