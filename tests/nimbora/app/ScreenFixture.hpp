#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/NimboraApp.hpp"
#include "store/User.hpp"
#include "support/FixtureServer.hpp"
#include "ui/TestHost.hpp"

namespace nimbora::testing {

// A screen in the test host, with the web service at a fixture server of this process and the
// user store in a documents directory of the test's own.
class ScreenTest : public ::testing::Test {
public:
    // One server for the whole process: the service settings are read once. It stops when the
    // last test has run, before the process exits (ScreenFixture.cpp).
    static support::FixtureServer& server();
    static void stopServer();

protected:

    void SetUp() override {
        server();
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-screen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        documents = pattern;
        setenv("NIMBORA_DOCUMENTS_DIR", documents.c_str(), 1);
        NimboraApp::registerRootScreens();
    }

    void TearDown() override {
        host.reset();
        unsetenv("NIMBORA_DOCUMENTS_DIR");
        std::filesystem::remove_all(documents);
    }

    // Installs `root` as the window's root screen and lets it appear. settle() waits while the busy
    // overlay is up, which is exactly while a request is in flight.
    ui::TestHost& show(ui::Node root) {
        host = std::make_unique<ui::TestHost>(std::move(root));
        host->addBusyProbe([this] { return host->exists({.role = ui::Role::progressView}); });
        host->settle();
        return *host;
    }

    static std::string path(const std::string& endpoint) { return "/nimbora/v1/" + endpoint; }

    // The queries that reached `endpoint` since the test began, in arrival order.
    std::vector<std::string> queriesTo(const std::string& endpoint) const {
        std::vector<std::string> queries;
        const auto all = server().requests();
        for (std::size_t i = requestsBefore; i < all.size(); ++i) {
            if (all[i].path == path(endpoint)) queries.push_back(all[i].query);
        }
        return queries;
    }

    std::filesystem::path databaseFile() const { return documents / "nimbora_db.sqlite"; }

    // Rows of UserTable read behind the store's back (no console lines).
    std::vector<User> storedUsers() const {
        std::vector<User> users;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(databaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT userid, fullname, phonenumber, emailaddress, dateofbirth, gender, registerdate "
                               "FROM UserTable ORDER BY id",
                               -1, &statement, nullptr);
            while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
                auto column = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))); };
                users.push_back({column(0), column(1), column(2), column(3), column(4), column(5), column(6)});
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return users;
    }

    std::filesystem::path documents;
    std::size_t requestsBefore = server().requests().size();
    std::unique_ptr<ui::TestHost> host;
};

} // namespace nimbora::testing
