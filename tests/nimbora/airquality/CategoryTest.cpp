/*
 * Passes air quality records straight to a MainHeaderView, without a server or a screen, and reads
 * back its label, colour and numbers. The category text of the first record selects a label, a
 * colour and a round display number.
 */
#include "airquality/MainHeaderView.hpp"

#include "runloop/Queues.hpp"

#include <gtest/gtest.h>

namespace nimbora {
namespace {

// Only the category varies. Of the fixed values, 250.34 is read back as txt_co and 0.9 as txt_nh3.
AirQualityData reading(std::string aqi) {
    return {"1", std::move(aqi), "250.34", "0.5", "2.5", "68.66", "1.2", "5.1", "7.3", "0.9"};
}

class CategoryTest : public ::testing::Test {
protected:
    // Makes the test's own thread the main queue's thread before any header is built.
    void SetUp() override { runloop::main().bindToCurrentThread(); }
};

TEST_F(CategoryTest, KnownCategoriesSetLabelColourAndDisplayNumber) {
    struct Case {
        const char* aqi;
        const char* label;
        ui::Color color;
        const char* shown;
    };
    for (Case c : {Case{"1", "Good", ui::Color::green(), "50"}, Case{"2", "Moderate", ui::Color::yellow(), "100"},
                   Case{"3", "Unhealthy for sensitive groups", ui::Color::orange(), "200"},
                   Case{"4", "Unhealthy", ui::Color::red(), "300"},
                   Case{"5", "Very unhealthy", ui::Color::purple(), "400"},
                   Case{"6", "Hazardous", ui::Color::purple(), "500"}}) {
        SCOPED_TRACE(c.aqi);
        MainHeaderView header;
        // The second record is always category 1, so for "2" a header that used the last record
        // would show 50 and not 100.
        header.applyAirQuality({reading(c.aqi), reading("1")});
        EXPECT_EQ(*header.txt_status, c.label);
        EXPECT_EQ(*header.statusColor, c.color);
        EXPECT_EQ(*header.txt_aqi, c.shown);
        EXPECT_EQ(*header.txt_co, "250.34");
        EXPECT_EQ(*header.txt_nh3, "0.9");
    }
}

// Categories match as exact text, so " 1" and "01" are unknown too. Applying "1" first gives a
// label and colour to keep, while the number is replaced by the unknown text, even an empty one.
TEST_F(CategoryTest, AnUnknownCategoryKeepsTheLabelAndShowsTheServicesText) {
    for (const char* unknown : {"7", "0", " 1", "01", "", "Good"}) {
        SCOPED_TRACE(unknown);
        MainHeaderView header;
        header.applyAirQuality({reading("1")});
        header.applyAirQuality({reading(unknown)});
        EXPECT_EQ(*header.txt_status, "Good");
        EXPECT_EQ(*header.statusColor, ui::Color::green());
        EXPECT_EQ(*header.txt_aqi, unknown);
    }
}

// An empty list keeps the start values on a new header and the last reading on a used one.
TEST_F(CategoryTest, AnEmptyReplyChangesNothing) {
    MainHeaderView header;
    header.applyAirQuality({});
    EXPECT_EQ(*header.txt_status, "AQI Status");
    EXPECT_EQ(*header.statusColor, ui::Color::white());
    EXPECT_EQ(*header.txt_aqi, "0");

    header.applyAirQuality({reading("2")});
    header.applyAirQuality({});
    EXPECT_EQ(*header.txt_status, "Moderate");
    EXPECT_EQ(*header.txt_aqi, "100");
    // These two keep their start values even after a reading, so applyAirQuality does not set
    // them.
    EXPECT_EQ(*header.aqiValue, "0");
    EXPECT_EQ(*header.towndate, "Location");
}

} // namespace
} // namespace nimbora
