#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/User.hpp"
#include "support/FixtureServer.hpp"
#include "support/TemporaryDocuments.hpp"
#include "ui/TestHost.hpp"
#include "ui/layout/Renderer.hpp"

namespace nimbora::testing {

// The history service's key in the settings of every screen test.
inline constexpr const char* historyKey = "0123456789abcdef0123456789abcdef";

// A screen of the app in the test host: the web service and the history service at one fixture
// server of this process, the user store in a documents folder of the test's own and the root
// screens registered as the program registers them. settle() waits while a request is in flight,
// a place search runs or the busy overlay is up.
class ScreenTest : public ::testing::Test {
public:
    // One server for the whole process, since the service settings are read once; it stops when
    // the last test has run, before the process exits.
    static support::FixtureServer& server();
    static std::string path(const std::string& endpoint) { return "/nimbora/v1/" + endpoint; }

protected:
    void SetUp() override;
    void TearDown() override;

    // Installs `root` as the window's root screen and lets it appear.
    ui::TestHost& show(ui::Node root, ui::Size size = {393, 852});
    // Settles until `done` holds as well (for work no probe sees, such as geocoding).
    void settleUntil(std::function<bool()> done);
    // Moves the simulated device and waits until the requests this causes are answered and applied.
    void moveTo(double latitude, double longitude);

    // Requests to `path` since the test began, in arrival order, and the queries of an endpoint's.
    std::vector<support::RecordedRequest> requestsTo(const std::string& path) const;
    std::vector<std::string> queriesTo(const std::string& endpoint) const;
    static void script(const std::string& endpoint, std::string body);

    std::vector<std::string> texts() const; // every text on screen, in tree order
    bool shows(const std::string& text) const { return host->exists({.text = text}); }
    std::vector<std::string> console() const { return host->console(); }
    std::string alertMessage() const { return host->alert() ? host->alert()->message : "(no alert)"; }

    static void storeUser(const std::string& userid, const std::string& fullname = "Ann Mwangi",
                          const std::string& gender = "2", const std::string& dateofbirth = "1990-07-15");
    // Rows of UserTable read behind the store's back (no console lines).
    std::vector<User> storedUsers() const;
    std::filesystem::path databaseFile() const { return documents->path() / "nimbora_db.sqlite"; }

    // The renderer of the shown screen, made on first use.
    ui::Renderer& renderer();
    // Writes a 2x picture of the window as <name>.png into NIMBORA_SNAPSHOT_DIR (else the working
    // directory) and returns its path.
    std::string snapshot(const std::string& name);

    std::optional<support::TemporaryDocuments> documents;
    std::unique_ptr<ui::TestHost> host;
    std::size_t requestsBefore = 0; // how many requests the server had when the test began

private:
    std::function<bool()> waitingFor;
    std::unique_ptr<ui::Renderer> shownRenderer;
};

// The colour (0xRRGGBB) of a snapshot's pixel at a point of a 2x PNG.
std::uint32_t pixelAt(const std::string& png, double x, double y);

} // namespace nimbora::testing
