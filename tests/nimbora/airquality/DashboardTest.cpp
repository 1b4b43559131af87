#include "ScreenTestSupport.hpp"

#include "airquality/MainView.hpp"
#include "ui/layout/Renderer.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>

namespace nimbora {
namespace {

class DashboardTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        documents = std::filesystem::temp_directory_path() /
                    ("nimbora-dashboard-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(documents);
        ::setenv("NIMBORA_DOCUMENTS_DIR", documents.c_str(), 1);
    }
    void TearDown() override {
        renderer.reset();
        ScreenTest::TearDown();
        std::filesystem::remove_all(documents);
    }

    void showDashboard() {
        show(ui::view<MainView>(std::make_shared<SQliteLogin>()));
        renderer = std::make_unique<ui::Renderer>(host->runtime());
        renderer->layout();
    }
    double top(const std::string& text) const { return host->find({.text = text}).frame().minY(); }

    std::filesystem::path documents;
    std::unique_ptr<ui::Renderer> renderer;
};

TEST_F(DashboardTest, WithoutDataShowsTheFourCardsInOrder) {
    showDashboard();
    EXPECT_LT(top("AQI Status"), top("IN-DOOR AIR QUALITY"));
    EXPECT_LT(top("IN-DOOR AIR QUALITY"), top("CATEGORY INSIGHTS"));
    EXPECT_LT(top("CATEGORY INSIGHTS"), top("WEATHER UPDATES"));
}

TEST_F(DashboardTest, APositionFillsEveryCardFromTheThreeServices) {
    testing::fixture().script(testing::airQualityPath,
                              {.body = R"([{"id":"1","aqi":"2","co":"201.94","no":"0.02","no2":"0.77","o3":"68.66","so2":"0.64","pm25":"0.5","pm10":"0.54","nh3":"0.12"}])"});
    testing::fixture().script(testing::weatherPath,
                              {.body = R"([{"id":"1","temp":"295.65","humid":"64","wind":"9","uv":"High","pollen":"Low"}])"});
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string list;
    for (int day = 6; day >= 0; --day) {
        list += std::string(list.empty() ? "" : ",") + R"({"main":{"aqi":)" + std::to_string(1 + day % 4) +
                R"(},"dt":)" + std::to_string(now - day * 86400) + "}";
    }
    testing::fixture().script(testing::historyPath, {.body = R"({"list":[)" + list + "]}"});
    showDashboard();
    moveTo(51.5072, -0.1276);
    settleUntil([this] { return shows("London"); });

    EXPECT_EQ(requestsTo(testing::airQualityPath).size(), 1u);
    EXPECT_EQ(requestsTo(testing::weatherPath).size(), 1u);
    EXPECT_EQ(requestsTo(testing::historyPath).size(), 1u);
    EXPECT_EQ(*host->find({.text = "Moderate"}).foregroundColor(), ui::Color::yellow());
    EXPECT_TRUE(shows("AQI\n100"));
    EXPECT_TRUE(shows("Today"));
    EXPECT_TRUE(shows("23.0°C"));

    renderer->finishAnimations();
    // Kept in the working directory (the build's test folder under ctest) for a look.
    EXPECT_TRUE(renderer->snapshot("dashboard.png", 2));
}

} // namespace
} // namespace nimbora
