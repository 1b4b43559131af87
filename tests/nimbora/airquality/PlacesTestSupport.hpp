#pragma once

#include "ScreenTestSupport.hpp"
#include "airquality/SearchLocationView.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/layout/Renderer.hpp"
#include "ui/map/MapView.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace nimbora::testing {

// The dashboard's screen test with a documents directory of the test's own, rendering, and
// settle() also waiting for place searches.
class PlacesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-places-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        documents = pattern;
        setenv("NIMBORA_DOCUMENTS_DIR", documents.c_str(), 1);
        ui::map::install();
    }
    void TearDown() override {
        renderer.reset();
        ScreenTest::TearDown();
        unsetenv("NIMBORA_DOCUMENTS_DIR");
        std::filesystem::remove_all(documents);
    }

    void showRendered(ui::Node screen, ui::Size size = {393, 852}) {
        renderer.reset(); // it draws the runtime of the host it was made for
        host.reset();
        if (size.width == 393 && size.height == 852) {
            show(std::move(screen));
        } else {
            host = std::make_unique<ui::TestHost>(std::move(screen), size);
        }
        host->addBusyProbe([] { return SearchLocationView::searchesInFlight() > 0; });
        renderer = std::make_unique<ui::Renderer>(host->runtime());
        host->settle();
    }

    static void storeUser(const std::string& userid) {
        SQliteLogin().insert(userid, "Ada Lovelace", "0", "ada@example.com", "1990-01-01", "2", "2024-01-01");
    }

    // Writes a 2x snapshot into the build tree and returns its path.
    std::string snapshot(const std::string& name) {
        const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
        std::string path = (std::filesystem::path(dir ? dir : ".") / name).string();
        renderer->finishAnimations();
        EXPECT_TRUE(renderer->snapshot(path));
        return path;
    }

    std::filesystem::path documents;
    std::unique_ptr<ui::Renderer> renderer;
};

} // namespace nimbora::testing
