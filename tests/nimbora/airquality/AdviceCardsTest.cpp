/*
 * Checks the advice cards of the MainCategoryView, which shows either a row of five pictures or
 * one open card. Tapping a picture swaps the row for its card, and tapping the card's text brings
 * the row back.
 */
#include "ScreenTestSupport.hpp"

#include "airquality/MainCategoryView.hpp"

#include <gmock/gmock.h>

namespace nimbora {
namespace {

using ::testing::ElementsAre;

class AdviceCardsTest : public testing::AirQualityTest {
protected:
    void SetUp() override {
        AirQualityTest::SetUp();
        show(ui::view<MainCategoryView>());
    }

    // Names come in the order the host finds the images, the same order the card test uses to pick
    // a picture by number.
    std::vector<std::string> pictures() const {
        std::vector<std::string> names;
        for (const ui::Found& image : host->findAll({.role = ui::Role::image})) {
            names.push_back(image.element().props<ui::ImageProps>().name);
        }
        return names;
    }
};

TEST_F(AdviceCardsTest, StartsWithTheFivePicturesAndNoCard) {
    EXPECT_THAT(texts(), ElementsAre("CATEGORY INSIGHTS", "Tap to learn more"));
    EXPECT_THAT(pictures(), ElementsAre("indoors", "close_window", "air_purifier", "medical_mask", "monitor_health"));
}

TEST_F(AdviceCardsTest, APictureOpensItsCardInPlaceOfThePicturesAndTheCardClosesAgain) {
    struct Case {
        int picture;
        const char* title;
        const char* text;
    };
    // The number is the position in the list checked by the first test: 2 is air_purifier and
    // opens the Air Purifier card.
    for (Case c : {Case{0, "Stay Indoors", "Stay indoors as much as possible during an air quality alert."},
                   Case{1, "Windows and Doors", "Close your windows and doors to keep polluted air out of your home."},
                   Case{2, "Air Purifier", "Running the air purifier continuously helps maintain cleaner air."},
                   Case{3, "Wear a mask", "Choose masks with multiple layers for risky places."},
                   Case{4, "Monitor your Health", "Check your temperature, blood pressure, and oxygen levels regularly."}}) {
        SCOPED_TRACE(c.title);
        host->tap(host->findAll({.role = ui::Role::image})[c.picture]);
        EXPECT_THAT(texts(), ElementsAre("CATEGORY INSIGHTS", "Tap to learn more", c.title, c.text));
        EXPECT_TRUE(pictures().empty());

        // Closing the card is also what lets the next case find its picture, since all five are
        // gone while a card is open.
        host->tap({.text = c.text});
        EXPECT_THAT(texts(), ElementsAre("CATEGORY INSIGHTS", "Tap to learn more"));
        EXPECT_EQ(pictures().size(), 5u);
    }
}

} // namespace
} // namespace nimbora
