#pragma once

#include "ScreenFixture.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/layout/Renderer.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace nimbora::testing {

// A profile screen in the test host. settle() also waits for the loaders' fetches, which run
// without the busy overlay.
class ProfileTest : public ScreenTest {
protected:
    ui::TestHost& showProfileScreen(ui::Node root) {
        host = std::make_unique<ui::TestHost>(std::move(root));
        host->addBusyProbe(
            [this] { return requestsInFlight() > 0 || host->exists({.role = ui::Role::progressView}); });
        host->settle();
        return *host;
    }

    static void storeUser(const std::string& userid, const std::string& fullname = "Ann Mwangi",
                          const std::string& gender = "2", const std::string& dateofbirth = "1990-07-15") {
        SQliteLogin().insert(userid, fullname, "0712000000", "ann@example.com", dateofbirth, gender,
                             "2024-01-02");
    }

    static void script(const std::string& endpoint, std::string body) {
        server().script(path(endpoint), {.body = std::move(body)});
    }

    std::string alertMessage() const { return host->alert() ? host->alert()->message : "(no alert)"; }

    // Writes a 2x picture of the window into the snapshot directory of the build.
    void snapshot(const std::string& name) {
        const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
        ui::Renderer renderer(host->runtime());
        renderer.layout();
        renderer.finishAnimations();
        ASSERT_TRUE(renderer.snapshot((std::filesystem::path(dir ? dir : ".") / (name + ".png")).string()));
    }
};

} // namespace nimbora::testing
