#pragma once

#include "net/Error.hpp"
#include "net/Request.hpp"
#include "net/URL.hpp"

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

// The URL session: HTTP(S) GET requests on a network thread of its own.
//
//   net::Session::shared().dataTask(request, [](auto data, auto response, auto error) {
//       // on the session's callback queue, never the main thread
//   }).resume();
//
//   runloop::Task<void> load() {
//       net::DataResult result = co_await net::Session::shared().data(url);
//       // continues on the session's callback queue
//   }
//
// An HTTP error status is a response, not an error. Redirects are followed when they keep or raise
// the scheme; one from an https request to plain http is refused with
// ErrorCode::secureConnectionRequired. TLS peers are always verified, against the system's CA store
// plus settings::extraCaFile() when set. A body larger than maximumBodySize ends in
// ErrorCode::dataLengthExceedsMaximum. No cookies are kept.
namespace net {

inline constexpr std::size_t maximumBodySize = 16 * 1024 * 1024;

// Exactly one of `error` and (`data`, `response`) is present.
using CompletionHandler =
    std::function<void(std::optional<Data> data, std::optional<Response> response, std::optional<Error> error)>;

struct DataResult {
    std::optional<Data> data;
    std::optional<Response> response;
    std::optional<Error> error;
};

class Session;

// One request's transfer. Copies refer to the same task.
class DataTask {
public:
    // Starts the transfer; the handler then runs exactly once. Later calls do nothing.
    void resume();

private:
    friend class Session;
    struct State;
    explicit DataTask(std::shared_ptr<State> shared) : state(std::move(shared)) {}
    std::shared_ptr<State> state;
};

// `co_await session.data(url)`: the outcome of one data task, resumed on the callback queue.
class DataAwaiter {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuation);
    DataResult await_resume() { return std::move(result); }

private:
    friend class Session;
    DataAwaiter(Session& owner, Request toSend) : session(owner), request(std::move(toSend)) {}
    Session& session;
    Request request;
    DataResult result;
};

class Session {
public:
    // The session the app uses. It lives until the process exits.
    static Session& shared();

    // A session of its own (tests use one each, so they share no connections). The trusted CAs
    // are read from the settings now.
    Session();
    // Cancels the tasks still running (their handlers run with ErrorCode::cancelled) and waits
    // for every handler to return. Tasks resumed after this do nothing.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Thread-safe. The task starts on resume().
    DataTask dataTask(Request request, CompletionHandler handler);
    DataTask dataTask(const URL& url, CompletionHandler handler) { return dataTask(Request(url), std::move(handler)); }

    // Thread-safe; starts the task when awaited.
    DataAwaiter data(Request request) { return DataAwaiter(*this, std::move(request)); }
    DataAwaiter data(const URL& url) { return data(Request(url)); }

    // Whether the calling thread is the one the handlers run on.
    bool isCallbackThread() const;

private:
    friend class DataTask;
    struct Core;
    std::shared_ptr<Core> core;
};

} // namespace net
