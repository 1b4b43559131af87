/*
 * Shows the whole MainView and checks the order of its cards, then feeds it a position and replies
 * from the air quality, weather and history services. The replies are scripted before the view is
 * shown.
 */
#include "ScreenTestSupport.hpp"

#include "airquality/MainView.hpp"
#include "store/SQliteLogin.hpp"

#include <gmock/gmock.h>

namespace nimbora {
namespace {

class DashboardTest : public testing::AirQualityTest {
protected:
    void showDashboard() {
        show(ui::view<MainView>(std::make_shared<SQliteLogin>()));
        // Lays the view out at once, so that top can read real frames.
        renderer().layout();
    }
    double top(const std::string& text) const { return host->find({.text = text}).frame().minY(); }
};

TEST_F(DashboardTest, WithoutDataShowsTheFourCardsInOrder) {
    showDashboard();
    EXPECT_LT(top("AQI Status"), top("IN-DOOR AIR QUALITY"));
    EXPECT_LT(top("IN-DOOR AIR QUALITY"), top("CATEGORY INSIGHTS"));
    EXPECT_LT(top("CATEGORY INSIGHTS"), top("WEATHER UPDATES"));
}

TEST_F(DashboardTest, APositionFillsEveryCardFromTheThreeServices) {
    server().script(testing::airQualityPath,
                              {.body = R"([{"id":"1","aqi":"2","co":"201.94","no":"0.02","no2":"0.77","o3":"68.66","so2":"0.64","pm25":"0.5","pm10":"0.54","nh3":"0.12"}])"});
    server().script(testing::weatherPath,
                              {.body = R"([{"id":"1","temp":"295.65","humid":"64","wind":"9","uv":"High","pollen":"Low"}])"});
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string list;
    // Builds seven records a day (86400 seconds) apart, oldest first and ending now. The category
    // is 1 + day % 4, so six days ago gets 3 and today gets 1.
    for (int day = 6; day >= 0; --day) {
        list += std::string(list.empty() ? "" : ",") + R"({"main":{"aqi":)" + std::to_string(1 + day % 4) +
                R"(},"dt":)" + std::to_string(now - day * 86400) + "}";
    }
    server().script(testing::historyPath, {.body = R"({"list":[)" + list + "]}"});
    showDashboard();
    moveTo(51.5072, -0.1276);
    // London appears in none of the replies, so it has to come from the coordinates. Waiting for
    // it lets the work started by the move finish.
    settleUntil([this] { return shows("London"); });

    EXPECT_EQ(requestsTo(testing::airQualityPath).size(), 1u);
    EXPECT_EQ(requestsTo(testing::weatherPath).size(), 1u);
    EXPECT_EQ(requestsTo(testing::historyPath).size(), 1u);
    // Category 2 from the scripted reply becomes Moderate, yellow and 100, and 295.65 Kelvin
    // becomes 23.0°C.
    EXPECT_EQ(*host->find({.text = "Moderate"}).foregroundColor(), ui::Color::yellow());
    EXPECT_TRUE(shows("AQI\n100"));
    EXPECT_TRUE(shows("Today"));
    EXPECT_TRUE(shows("23.0°C"));

    // Kept in the working directory (the build's test folder under ctest) for a look.
    snapshot("dashboard");
}

} // namespace
} // namespace nimbora
