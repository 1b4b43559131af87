/*
 * Leads a request from its path to the matching route and returns the reply as a status and JSON
 * text. The store, the outbox and the context are built once and shared by the requests, while a
 * Query lives for one call only.
 */
#include "devservice/RequestHandler.hpp"

#include "Endpoints.hpp"
#include "TextRules.hpp"

namespace devservice {

namespace {

constexpr std::size_t maxValueLength = 4096;

} // namespace

std::string Context::today() const { return dateText(now()); }

struct RequestHandler::Impl {
    explicit Impl(ServiceConfig c)
        : config(completed(std::move(c))), store(config.database.string()), outbox(config.outbox),
          context{store, outbox, config.clock, config.passwordIterations, hashPassword("", config.passwordIterations)} {
        for (auto routes : {accountRoutes(), profileRoutes(), readingRoutes()}) {
            // emplace keeps the first route of a path, so a later one with the same path would
            // have no effect.
            for (auto& route : routes)
                routesByPath.emplace(route.path, route);
        }
    }

    Reply dispatch(const std::string& path, const Params& params) {
        auto route = routesByPath.find(path);
        if (route == routesByPath.end())
            return alertReply("", "Unknown request", 404);
        Query query(params);
        // Checked here for the routes in common, so handlers can count on bounded UTF-8 values.
        // The refusal comes from the route, in the error shape its clients expect.
        if (auto key = query.invalidValue(maxValueLength))
            return route->second.refuse("The value of " + *key + " is too long or not UTF-8 text");
        try {
            return route->second.handle(context, query);
        } catch (const std::exception& error) {
            // The details go to the log only; the client gets a general message.
            config.log("error in " + path + ": " + error.what());
            return alertReply("", "The service could not complete the request. Please try again.", 500);
        }
    }

    // The order of these members matters: config is completed first, store and outbox are opened
    // from it, and context is then built from them.
    ServiceConfig config;
    Store store;
    Outbox outbox;
    Context context;
    std::map<std::string, Route> routesByPath;
};

RequestHandler::RequestHandler(const ServiceConfig& config) : impl(std::make_unique<Impl>(config)) {}

RequestHandler::~RequestHandler() = default;

RequestHandler::Answer RequestHandler::handle(const std::string& path, const Params& query) {
    Reply reply = impl->dispatch(path, query);
    return {reply.status, bodyText(reply)};
}

const std::filesystem::path& RequestHandler::outboxDirectory() const { return impl->outbox.directory(); }

} // namespace devservice
