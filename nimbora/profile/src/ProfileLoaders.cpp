#include "profile/ProfileLoaders.hpp"

#include "runloop/Queues.hpp"
#include "service/Endpoints.hpp"
#include "service/ReplyDecoding.hpp"
#include "service/RequestForm.hpp"

#include <functional>
#include <variant>

namespace nimbora {
namespace {

// The records of a reply, or why there are none.
template <class Record> using Fetched = std::variant<std::vector<Record>, std::string>;

template <class Record> Fetched<Record> fetched(const ReplyOutcome& outcome) {
    if (!outcome.sent) {
        return std::string("Invalid URL");
    }
    if (outcome.error) {
        return "Failed to fetch data: " + outcome.error->localizedDescription();
    }
    DecodeResult<Record> reply = decodeReply<Record>(outcome.data ? bodyText(*outcome.data) : std::string_view());
    if (!reply) {
        return "Failed to fetch data: " + reply.error().description;
    }
    return reply.records();
}

// `co_await`s one request and resumes on the main thread with what it fetched.
template <class Record> struct Reply {
    std::string address;
    std::optional<Fetched<Record>> result;

    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<> next) {
        sendRequest<Fetched<Record>>(
            address, [](ReplyOutcome outcome) { return std::optional(fetched<Record>(outcome)); },
            [this, next](Fetched<Record> records) {
                result = std::move(records);
                next.resume();
            });
    }
    Fetched<Record> await_resume() { return std::move(*result); }
};

} // namespace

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
    RequestInFlight pending;
    co_await self->turn();
    co_await runloop::resumeOnBackground();
    // A named awaiter: GCC 12 destroys a temporary one in a co_await expression twice.
    Reply<Record> reply{self->addressText()};
    Fetched<Record> result = co_await reply;
    if (auto* records = std::get_if<std::vector<Record>>(&result)) {
        self->items = std::move(*records);
    } else {
        self->errorMessage = std::move(std::get<std::string>(result));
    }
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
