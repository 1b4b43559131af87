#include "profile/ProfileLoaders.hpp"

#include "net/Session.hpp"
#include "net/URL.hpp"
#include "runloop/Queues.hpp"
#include "service/Endpoints.hpp"
#include "service/ReplyDecoding.hpp"
#include "service/RequestForm.hpp"

#include <atomic>

namespace nimbora {
namespace {

std::atomic<int> inFlight{0};

} // namespace

int loaderFetchesInFlight() {
    return inFlight.load();
}

// Waits on the main thread until no earlier fetch of the loader is running.
template <class Record> struct RecordLoader<Record>::Turn {
    RecordLoader* loader;
    bool await_ready() {
        if (loader->fetching) {
            return false;
        }
        loader->fetching = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> next) { loader->waiting.push_back(next); }
    void await_resume() {}
};

template <class Record> typename RecordLoader<Record>::Turn RecordLoader<Record>::turn() {
    return Turn{this};
}

template <class Record> void RecordLoader<Record>::endTurn() {
    if (waiting.empty()) {
        fetching = false;
        return;
    }
    // The turn passes straight on: `fetching` stays set for the next fetch.
    std::coroutine_handle<> next = waiting.front();
    waiting.pop_front();
    runloop::main().post([next] { next.resume(); });
}

template <class Record> std::string RecordLoader<Record>::addressText() {
    for (const User& row : loginProfileTable->read()) {
        checksuburl = row.userid;
    }
    return requestURLText(endpoint(), {{"userid", checksuburl}}) + tail;
}

template <class Record> runloop::Task<void> RecordLoader<Record>::fetch() {
    runloop::assertMainThread("a profile loader's fetch");
    // The frame keeps the loader alive until the fetch has published.
    std::shared_ptr<RecordLoader> self = this->shared_from_this();
    ++inFlight;
    co_await self->turn();
    co_await runloop::resumeOnBackground();

    std::string text = self->addressText();
    std::optional<net::URL> url = net::URL::parse(text);
    std::optional<std::string> failure;
    std::optional<std::vector<Record>> records;
    if (!url) {
        failure = "Invalid URL";
    } else {
        net::DataResult result = co_await net::Session::shared().data(*url);
        if (result.error) {
            failure = "Failed to fetch data: " + result.error->localizedDescription();
        } else {
            const net::Data& body = result.data ? *result.data : net::Data{};
            DecodeResult<Record> reply = decodeReply<Record>(
                std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
            if (reply) {
                records = reply.records();
            } else {
                failure = "Failed to fetch data: " + reply.error().description;
            }
        }
    }

    co_await runloop::resumeOnMain();
    if (records) {
        self->items = std::move(*records);
    } else {
        self->errorMessage = std::move(failure);
    }
    --inFlight;
    self->endTurn();
}

template class RecordLoader<NotificationModel>;
template class RecordLoader<ProfileSubModel>;
template class RecordLoader<ProfileMedModel>;
template class RecordLoader<ProfileMedDetailsModel>;

NotificationUrl::NotificationUrl() : RecordLoader(&notificationURL) {}
ProfileSubscriptiontUrl::ProfileSubscriptiontUrl() : RecordLoader(&checkSubscriptionURL) {}
ProfileMedicalUrl::ProfileMedicalUrl() : RecordLoader(&checkMedicalURL) {}
ProfileMedicalDetailsUrl::ProfileMedicalDetailsUrl() : RecordLoader(&checkMedicalDetailsURL, queryTail) {}

} // namespace nimbora
