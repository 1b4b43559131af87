/*
 * Starts a real service for each test, with its own temporary directory, port and thread, and
 * gives tests the means to call it and to look at its log and database. Requests go through get(),
 * which turns transport failures into test failures. The log callback and logLines() share the log
 * under logMutex, because lines arrive on the service's threads. TearDown must stop the service
 * before joining its thread.
 */
#include "ServiceFixture.hpp"

#include <random>
#include <sqlite3.h>

namespace devservice::test {

TempDir::TempDir() {
    std::random_device random;
    // The process id and a random number keep test programs running at the same time out of each
    // other's directories.
    dir = std::filesystem::temp_directory_path() /
          ("devservice-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
}

TempDir::~TempDir() {
    // The overload with an error code does not throw for a file that cannot be removed; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::unique_ptr<httplib::SSLClient> trustingClient(int port) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(DEVCERT_DIR "/ca.pem");
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(10);
    client->set_read_timeout(60);
    return client;
}

void ServiceTest::SetUp() {
    ServiceConfig config;
    config.database = dir.path() / "service.sqlite";
    config.certificate = DEVCERT_DIR "/server.pem";
    config.privateKey = DEVCERT_DIR "/server-key.pem";
    config.outbox = outbox();
    config.passwordIterations = 1000; // the count is stored with each record; production uses the default
    // Read anew on each call, so a test can move the service's time by storing to the atomic.
    config.clock = [this] { return now.load(); };
    config.log = [this](const std::string& line) {
        {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        }
        // The mutex is released by now, so the callback may call logLines() itself; locking it
        // twice on one thread would be an error.
        if (afterLogLine)
            afterLogLine();
    };
    server = std::make_unique<Service>(config);
    // Binding comes before the thread starts, so the port is known and early connections queue
    // until run() serves them.
    port = server->bind(0);
    serving = std::thread([this] { server->run(); });
}

void ServiceTest::TearDown() {
    // run() returns only after stop(), so joining first would wait forever.
    server->stop();
    serving.join();
}

Answer ServiceTest::get(const std::string& path, const httplib::Params& query) {
    auto connection = client();
    // Without parameters the path goes to the client as given, so it may carry a query string of
    // its own.
    auto result = query.empty() ? connection->Get(path.c_str())
                                : connection->Get(path.c_str(), query, httplib::Headers{});
    // The caller gets status 0 and a null body, and the test goes on with the failure recorded.
    if (!result) {
        ADD_FAILURE() << "no reply for " << path << ": " << httplib::to_string(result.error());
        return {};
    }
    Answer answer{result->status, nlohmann::json::parse(result->body, nullptr, false), result->body};
    if (answer.body.is_discarded())
        answer.body = nullptr;
    return answer;
}

nlohmann::json ServiceTest::registerAndLogin(const std::string& email, const std::string& password,
                                             const std::string& name) {
    auto registered = service("register.php", {{"fullname", name},
                                               {"emailaddress", email},
                                               {"phonenumber", "1234567890"},
                                               {"dateofbirth", "2001-03-05"},
                                               {"password", password},
                                               {"gender", "Female"},
                                               {"referral_code", ""}});
    EXPECT_EQ(registered.body[0]["id"], "1") << registered.text;
    auto login = service("login.php", {{"username", email}, {"passcode", password}});
    EXPECT_EQ(login.body[0]["scode"], "1") << login.text;
    return login.body[0];
}

std::vector<std::string> ServiceTest::logLines() {
    // The returned copy is made before the lock is released, so the caller can walk it while new
    // lines arrive.
    std::lock_guard lock(logMutex);
    return log;
}

std::vector<std::string> ServiceTest::column(const std::string& table, const std::string& name) {
    sqlite3* db = nullptr;
    std::vector<std::string> values;
    // A second, read-only connection to the file the running service uses, so a test can look but
    // not change anything.
    EXPECT_EQ(sqlite3_open_v2((dir.path() / "service.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Table and column names come from the test itself.
    std::string sql = "SELECT " + name + " FROM " + table + " ORDER BY rowid";
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A failed prepare leaves the statement null, and the result is then empty.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // SQLite gives a null pointer for NULL, stored here as "". The text is copied because the
        // next step invalidates it.
        values.emplace_back(text ? text : "");
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

void expectRecords(const nlohmann::json& body, std::initializer_list<const char*> keys) {
    ASSERT_TRUE(body.is_array()) << body.dump();
    for (const auto& record : body) {
        ASSERT_TRUE(record.is_object()) << record.dump();
        // The equal count together with the presence of each key below rules out extra keys. An
        // empty array passes, so callers that need a record check the size themselves.
        EXPECT_EQ(record.size(), keys.size()) << record.dump();
        for (const char* key : keys) {
            ASSERT_TRUE(record.contains(key)) << key << " missing in " << record.dump();
            EXPECT_TRUE(record[key].is_string()) << key << " is not text in " << record.dump();
        }
    }
}

} // namespace devservice::test
