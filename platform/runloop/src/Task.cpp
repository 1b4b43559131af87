/*
 * Connects coroutines to the job queues: each awaiter posts a job that resumes the suspended
 * coroutine, and a spawned task's exception becomes a console line.
 */
#include "runloop/Task.hpp"

#include "foundation/Console.hpp"
#include "runloop/Queues.hpp"

#include <cstdlib>
#include <string>

namespace runloop {

namespace detail {

void reportSpawnedFailure(std::exception_ptr error) noexcept {
    std::string reason = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    foundation::console("A spawned task ended with an exception: " + reason);
#ifndef NDEBUG
    std::abort();
#endif
}

} // namespace detail

void MainAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    // The main thread may resume the coroutine before post() returns, so nothing after this call
    // may touch the awaiter, which can be gone by then.
    main().post([continuation] { continuation.resume(); });
}

void BackgroundAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    background().post([continuation] { continuation.resume(); });
}

} // namespace runloop
