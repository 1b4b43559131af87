/*
 * Gives each test its own documents folder and host around one fixture server shared by the whole
 * process. The first call of server() starts it and redirects the settings; SetUp notes how many
 * requests it already holds, so that requestsTo and queriesTo report just the current test's.
 * Screens shown with show() get a busy probe, which settleUntil extends for one wait with a
 * condition of the test's. TearDown lets pending work end, then releases renderer, host and folder
 * in that order.
 */
#include "support/ScreenTest.hpp"

#include <cairo.h>
#include <cstdlib>
#include <sqlite3.h>

#include "airquality/SearchLocationView.hpp"
#include "app/NimboraApp.hpp"
#include "geo/SimulatedDevice.hpp"
#include "service/RequestForm.hpp"
#include "settings/Settings.hpp"
#include "store/SQliteLogin.hpp"

namespace nimbora::testing {
namespace {

// The holder is built on first use, so the order in which static objects initialise does not
// matter. Returning a reference lets the environment below empty it.
std::unique_ptr<support::FixtureServer>& fixture() {
    static std::unique_ptr<support::FixtureServer> server;
    return server;
}

// Stops the server while the process is still whole, so no request of a test that is still in
// flight meets a half-destroyed server at exit.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { fixture().reset(); }
};

// Googletest takes ownership of the environment and deletes it.
[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

support::FixtureServer& ScreenTest::server() {
    if (!fixture()) {
        fixture() = std::make_unique<support::FixtureServer>();
        support::useFixtureForService(*fixture());
        settings::overrideForTests({.historyAppId = std::string(historyKey)});
    }
    return *fixture();
}

void ScreenTest::SetUp() {
    // Calling server() first also puts the service settings in place before the root screens are
    // registered.
    requestsBefore = server().requests().size();
    documents.emplace();
    NimboraApp::registerRootScreens();
}

void ScreenTest::TearDown() {
    // A test that called no show() has no host. Otherwise requests in flight end here, while the
    // host and the documents folder still exist.
    if (host) {
        host->settle();
    }
    shownRenderer.reset();
    host.reset();
    documents.reset();
}

ui::TestHost& ScreenTest::show(ui::Node root, ui::Size size) {
    shownRenderer.reset(); // it draws the runtime of the host it was made for
    host = std::make_unique<ui::TestHost>(std::move(root), size);
    // The probe reads waitingFor afresh each time it is called, so a condition set after show()
    // takes effect too. An empty condition counts as met.
    host->addBusyProbe([this] {
        return requestsInFlight() > 0 || SearchLocationView::searchesInFlight() > 0 ||
               host->exists({.role = ui::Role::progressView}) || (waitingFor && !waitingFor());
    });
    host->settle();
    return *host;
}

void ScreenTest::settleUntil(std::function<bool()> done) {
    waitingFor = std::move(done);
    host->settle();
    // The condition may refer to locals of the caller, so it must not outlive this call; a later
    // settle() would also keep waiting on it.
    waitingFor = nullptr;
}

void ScreenTest::moveTo(double latitude, double longitude) {
    geo::device::deliver({geo::Location{latitude, longitude}});
    host->settle();
}

std::vector<support::RecordedRequest> ScreenTest::requestsTo(const std::string& path) const {
    auto all = server().requests();
    std::vector<support::RecordedRequest> found;
    // If the server held 5 requests when the test began, index 5 is the test's first.
    for (std::size_t i = requestsBefore; i < all.size(); ++i) {
        if (all[i].path == path) {
            found.push_back(all[i]);
        }
    }
    return found;
}

std::vector<std::string> ScreenTest::queriesTo(const std::string& endpoint) const {
    std::vector<std::string> queries;
    for (const support::RecordedRequest& request : requestsTo(path(endpoint))) {
        queries.push_back(request.query);
    }
    return queries;
}

void ScreenTest::script(const std::string& endpoint, std::string body) {
    // The server is shared, so this reply also stays in force for later tests in the process until
    // they script the same path again.
    server().script(path(endpoint), {.body = std::move(body)});
}

std::vector<std::string> ScreenTest::texts() const {
    std::vector<std::string> all;
    for (const ui::Found& f : host->findAll({.role = ui::Role::text})) {
        all.push_back(f.text());
    }
    return all;
}

void ScreenTest::storeUser(const std::string& userid, const std::string& fullname, const std::string& gender,
                           const std::string& dateofbirth) {
    SQliteLogin().insert(userid, fullname, "0712000000", "ann@example.com", dateofbirth, gender, "2024-01-02");
}

std::vector<User> ScreenTest::storedUsers() const {
    std::vector<User> users;
    sqlite3* db = nullptr;
    // Opening read-only does not create the file, so a test that has stored nothing gets an empty
    // list. The handle is closed below even when opening failed, as SQLite requires.
    if (sqlite3_open_v2(databaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT userid, fullname, phonenumber, emailaddress, dateofbirth, gender, registerdate "
                           "FROM UserTable ORDER BY id",
                           -1, &statement, nullptr);
        // The statement stays null when it cannot be prepared, for instance because the table does
        // not exist yet; the result is then empty.
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            auto column = [&](int i) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            };
            users.push_back({column(0), column(1), column(2), column(3), column(4), column(5), column(6)});
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return users;
}

ui::Renderer& ScreenTest::renderer() {
    if (!shownRenderer) {
        shownRenderer = std::make_unique<ui::Renderer>(host->runtime());
    }
    return *shownRenderer;
}

std::string ScreenTest::snapshot(const std::string& name) {
    const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
    std::string file = (std::filesystem::path(dir ? dir : ".") / (name + ".png")).string();
    // Layout and animations are completed first, so the picture does not depend on how far a
    // transition had come.
    renderer().layout();
    renderer().finishAnimations();
    EXPECT_TRUE(renderer().snapshot(file)) << file;
    return file;
}

std::uint32_t pixelAt(const std::string& png, double x, double y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    cairo_surface_flush(s);
    // Points are doubled to pixels and cut to whole numbers: (10, 20.5) is column 20 of row 41.
    // Rows are stride bytes apart, which may exceed the width times the 4 bytes of a pixel.
    auto value = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                         int(y * 2) * cairo_image_surface_get_stride(s) +
                                                         int(x * 2) * 4);
    cairo_surface_destroy(s);
    // The mask drops the top byte, the alpha: 0xFF336699 becomes 0x336699.
    return value & 0xFFFFFF;
}

} // namespace nimbora::testing
