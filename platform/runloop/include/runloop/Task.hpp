#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

// Coroutines that hop between the app's queues.
//
//   runloop::Task<void> refresh() {
//       co_await runloop::resumeOnBackground();
//       auto rows = readRows();              // on a pool thread
//       co_await runloop::resumeOnMain();
//       show(rows);                          // on the main thread
//   }
//   runloop::spawn(refresh());               // fire and forget: runs to its end
//
// A Task starts when it is awaited or spawned, never on its own. Awaiting it hands its result or
// its exception to the awaiter; any awaitable (such as a network request) may be awaited inside.
namespace runloop {

template <typename T = void>
class Task;

namespace detail {

// Writes the failure of a spawned task to the console; debug builds then abort.
void reportSpawnedFailure(std::exception_ptr error) noexcept;

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool spawned = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void rethrowIfFailed() const {
        if (error) {
            std::rethrow_exception(error);
        }
    }

    // An awaited task resumes its awaiter; a spawned one frees its own frame.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            PromiseBase& promise = done.promise();
            if (promise.continuation) {
                return promise.continuation;
            }
            if (promise.spawned) {
                if (promise.error) {
                    reportSpawnedFailure(promise.error);
                }
                done.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T take() {
        rethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void take() { rethrowIfFailed(); }
};

} // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle started) noexcept : handle(started) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    // Starts the task and suspends the awaiter until the task ends.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle task;
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) noexcept {
                task.promise().continuation = awaiter;
                return task;
            }
            T await_resume() { return task.promise().take(); }
        };
        return Awaiter{handle};
    }

    // Gives up ownership of the frame, which then frees itself when the body ends.
    Handle release() noexcept { return std::exchange(handle, {}); }

private:
    void reset() noexcept {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

namespace detail {
template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace detail

// Starts a task on the calling thread and lets it run to its end; its frame lives until then.
// An exception escaping it is written to the console and ends the program in debug builds.
template <typename T>
void spawn(Task<T> task) {
    auto handle = task.release();
    handle.promise().spawned = true;
    handle.resume();
}

// `co_await resumeOnMain()` continues on the main thread, after the jobs already posted there.
struct MainAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume() noexcept {}
};
inline MainAwaiter resumeOnMain() noexcept { return {}; }

// `co_await resumeOnBackground()` continues on a thread of runloop::background().
struct BackgroundAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume() noexcept {}
};
inline BackgroundAwaiter resumeOnBackground() noexcept { return {}; }

} // namespace runloop
