// The development service's request handling in-process: the input is a request target, split at its
// first '?' and decoded with the HTTP library's own functions, as the server does, then answered by
// the routes and endpoints. Every answer is JSON in the shape of its path: the history service's
// object (a list of at most a month of hours, or an error code and message) or the app's array of
// records; and no input makes an endpoint fail with a 500.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "devservice/RequestHandler.hpp"

namespace {

constexpr std::size_t maxHistoryEntries = 31 * 24 + 1;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The service's database and outbox live here for the run.
struct Scratch {
    Scratch() {
        char name[] = "/tmp/devservice-fuzz-XXXXXX";
        require(::mkdtemp(name) != nullptr);
        dir = name;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
};

devservice::RequestHandler& handler() {
    static Scratch scratch;
    static devservice::RequestHandler instance([] {
        devservice::ServiceConfig config;
        config.database = scratch.dir / "service.sqlite";
        config.passwordIterations = 1;
        config.clock = [] { return std::int64_t{1'765'000'000}; };
        config.log = [](const std::string&) {};
        return config;
    }());
    return instance;
}

void checkHistory(int status, const nlohmann::json& body) {
    require(body.is_object());
    if (status == 200) {
        require(body["list"].is_array() && body["list"].size() <= maxHistoryEntries);
        return;
    }
    require(status == 400 && body["cod"] == "400" && body["message"].is_string() && !body.contains("list"));
}

void checkRecords(const nlohmann::json& body) {
    require(body.is_array());
    for (const auto& record : body) {
        require(record.is_object());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string target(reinterpret_cast<const char*>(data), size);
    const auto mark = target.find('?');
    const std::string path = httplib::detail::decode_url(target.substr(0, mark), false);
    httplib::Params query;
    if (mark != std::string::npos) {
        httplib::detail::parse_query_text(target.substr(mark + 1), query);
    }
    const auto answer = handler().handle(path, query);
    require(answer.status != 500);
    const auto body = nlohmann::json::parse(answer.body, nullptr, false);
    require(!body.is_discarded());
    if (path == "/data/2.5/air_pollution/history") {
        checkHistory(answer.status, body);
    } else {
        checkRecords(body);
    }
    return 0;
}
