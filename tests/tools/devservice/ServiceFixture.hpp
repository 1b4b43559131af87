#pragma once

#include "devservice/Service.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace devservice::test {

struct Answer {
    int status = 0;
    nlohmann::json body; // null when the body is not JSON
    std::string text;
};

// A unique directory under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return dir; }

private:
    std::filesystem::path dir;
};

// A client that trusts only the development CA, so every test also proves the certificate chain.
std::unique_ptr<httplib::SSLClient> trustingClient(int port);

// The service on a free loopback port with its own database, driven over real HTTPS.
class ServiceTest : public ::testing::Test {
protected:
    static constexpr std::int64_t fixedNow = 1'765'000'000; // 2025-12-06 05:46:40 UTC

    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<httplib::SSLClient> client() { return trustingClient(port); }
    int servicePort() const { return port; }
    Answer get(const std::string& path, const httplib::Params& query = {});
    Answer service(const std::string& endpoint, const httplib::Params& query = {}) {
        return get("/nimbora/v1/" + endpoint, query);
    }
    // Registers and logs in; returns the LoginModel record.
    nlohmann::json registerAndLogin(const std::string& email, const std::string& password = "secret12",
                                    const std::string& name = "Ann Lee");
    std::vector<std::string> logLines();
    // Every value of one column of the service's database.
    std::vector<std::string> column(const std::string& table, const std::string& name);
    std::filesystem::path outbox() const { return dir.path() / "outbox"; }

    TempDir dir;
    std::atomic<std::int64_t> now = fixedNow;
    // Called on the request's thread after its log line is kept; set it before sending requests.
    std::function<void()> afterLogLine;

private:
    std::unique_ptr<Service> server;
    std::thread serving;
    int port = 0;
    std::mutex logMutex;
    std::vector<std::string> log;
};

// Checks that a reply is an array of records with exactly these keys, every value a JSON string.
void expectRecords(const nlohmann::json& body, std::initializer_list<const char*> keys);

} // namespace devservice::test
