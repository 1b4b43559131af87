/*
 * Runs HTTP transfers on one network thread and delivers their outcomes on a serial callback
 * queue. A task's first resume() builds a Transfer on the calling thread and queues it in Core;
 * the network thread adds it to libcurl's multi handle, drives it, and posts its completion when
 * it finishes, goes idle too long or is cancelled. The mutex covers only the incoming list and the
 * stopping flag. Shutdown has to end the network thread before the callback queue, and releases
 * the multi handle last.
 */
#include "net/Session.hpp"

#include "Transfer.hpp"
#include "TrustStore.hpp"
#include "runloop/Queues.hpp"
#include "settings/Settings.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace net {

using detail::Clock;
using detail::libcurl;
using detail::Transfer;

// The network thread owns the multi handle and every running transfer; other threads only hand
// it new transfers (under the mutex) and wake it.
struct Session::Core {
    Core() : trust(detail::TrustStore::make(settings::extraCaFile())) {
        multi = libcurl().multi_init();
        callbacks = std::make_unique<runloop::SerialQueue>("net.callbacks");
        // Started in the body, once every member is initialised and the two above are set, because
        // run() uses them at once.
        network = std::thread([this] { run(); });
    }

    void start(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            incoming.push_back(std::move(transfer));
        }
        // A wakeup sent while the thread is not polling makes its next poll return at once, so a
        // transfer queued just after the swap in run() does not wait out that poll.
        libcurl().multi_wakeup(multi);
    }

    // Cancels what is still running, waits for every handler, then releases libcurl's handles.
    void shutdown() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        libcurl().multi_wakeup(multi);
        // Joined first, because run() posts the cancellations to the callback queue on its way out
        // and uses the multi handle until then.
        network.join();
        callbacks.reset();
        libcurl().multi_cleanup(multi);
    }

    void run() {
        while (true) {
            std::vector<std::unique_ptr<Transfer>> added;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                added.swap(incoming);
            }
            for (auto& transfer : added) add(std::move(transfer));
            int active = 0;
            libcurl().multi_perform(multi, &active);
            collectFinished();
            expireIdle();
            // curl_multi_poll also returns when libcurl's own timers are due, or on a wakeup.
            libcurl().multi_poll(multi, nullptr, 0, waitMilliseconds(), nullptr);
        }
        cancelAll();
    }

    void add(std::unique_ptr<Transfer> transfer) {
        // A set-up failure also reaches the handler through the callback queue, not from inside
        // resume().
        if (const auto& error = transfer->setupError()) {
            deliver(transfer->completion(error->code(), error->detail()));
            return;
        }
        libcurl().multi_add_handle(multi, transfer->handle());
        running.emplace(transfer->handle(), std::move(transfer));
    }

    void finish(CURL* handle, std::function<void()> job) {
        // The handle leaves the multi handle before erase() destroys the transfer, which cleans
        // the handle up. The job must therefore already hold everything it needs.
        libcurl().multi_remove_handle(multi, handle);
        running.erase(handle);
        deliver(std::move(job));
    }

    void collectFinished() {
        int queued = 0;
        while (CURLMsg* message = libcurl().multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            // The result is read before finish() runs, because the message is not valid once its
            // handle has been removed.
            if (found != running.end()) finish(found->first, found->second->completion(message->data.result));
        }
    }

    void expireIdle() {
        auto now = Clock::now();
        // Collected first, since finish() erases from the map being walked.
        std::vector<CURL*> expired;
        for (const auto& [handle, transfer] : running) {
            if (transfer->idleDeadline() <= now) expired.push_back(handle);
        }
        for (CURL* handle : expired) {
            finish(handle, running.at(handle)->completion(ErrorCode::timedOut, "no data within the time-out"));
        }
    }

    int waitMilliseconds() const {
        auto wait = std::chrono::milliseconds(60'000);
        auto now = Clock::now();
        for (const auto& [handle, transfer] : running) {
            // Rounded up so that the poll does not end just before the deadline and spin: 0.3 ms
            // left becomes 1 ms. The clamp keeps the shortest wait so far, so deadlines 2500 ms
            // and 900 ms away give 900, and one already past gives 0.
            auto untilDeadline = std::chrono::ceil<std::chrono::milliseconds>(transfer->idleDeadline() - now);
            wait = std::clamp(untilDeadline, std::chrono::milliseconds(0), wait);
        }
        return static_cast<int>(wait.count());
    }

    void cancelAll() {
        std::vector<std::unique_ptr<Transfer>> waiting;
        {
            std::lock_guard lock(mutex);
            waiting.swap(incoming);
        }
        for (auto& transfer : waiting) deliver(transfer->completion(ErrorCode::cancelled));
        while (!running.empty()) {
            CURL* handle = running.begin()->first;
            finish(handle, running.begin()->second->completion(ErrorCode::cancelled));
        }
    }

    void deliver(std::function<void()> job) { callbacks->post(std::move(job)); }

    detail::TrustStore trust;
    CURLM* multi = nullptr;
    std::unique_ptr<runloop::SerialQueue> callbacks;
    std::thread network;

    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;

    std::map<CURL*, std::unique_ptr<Transfer>> running; // network thread only
};

struct DataTask::State {
    // Keeps Core alive for a task that outlives its session; start() then finds stopping set.
    std::shared_ptr<Session::Core> core;
    Request request;
    CompletionHandler handler;
    std::atomic<bool> resumed = false;
};

void DataTask::resume() {
    // The exchange lets one caller through, even from several threads. A second start would find
    // the request and handler moved away.
    if (state->resumed.exchange(true)) return;
    state->core->start(std::make_unique<Transfer>(std::move(state->request), std::move(state->handler),
                                                  state->core->trust));
}

void DataAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    session
        .dataTask(std::move(request),
                  [this, continuation](std::optional<Data> data, std::optional<Response> response,
                                       std::optional<Error> error) {
                      // The result must be stored before resume(), which continues the coroutine
                      // on the callback thread and may end the awaiter's life.
                      result = DataResult{std::move(data), std::move(response), std::move(error)};
                      continuation.resume();
                  })
        .resume();
}

Session& Session::shared() {
    static Session session;
    return session;
}

Session::Session() : core(std::make_shared<Core>()) {}

Session::~Session() { core->shutdown(); }

DataTask Session::dataTask(Request request, CompletionHandler handler) {
    // Braces, not make_shared: compilers without parenthesised aggregate initialisation build it too.
    return DataTask(std::shared_ptr<DataTask::State>(new DataTask::State{core, std::move(request), std::move(handler)}));
}

bool Session::isCallbackThread() const { return core->callbacks && core->callbacks->isCurrent(); }

} // namespace net
