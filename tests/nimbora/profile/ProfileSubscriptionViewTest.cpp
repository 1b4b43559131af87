/*
 * Drives the subscription screen through the test host and checks what a user would see: which
 * plan is marked, whether the premium section is present, and which choices outlive a change of
 * plan. The fixture puts a new screen inside a navigation view before each test, and the tests
 * then tap buttons by label and read the result back from the mark symbols, the field values and
 * the sheet. State builds up within one test, so the order of taps matters there.
 */
#include "profile/ProfileSubscriptionView.hpp"

#include "support/ScreenTest.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace nimbora {
namespace {

using ::testing::ElementsAre;

class Subscriptions : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The screen is shown inside a navigation view because the tests read its title from the
        // navigation bar.
        show(ui::NavigationView(ui::view<ProfileSubscriptionView>()));
    }

    // The mark symbol and its colour in the button labelled `label`.
    std::pair<std::string, std::optional<ui::Color>> markOf(const std::string& label) const {
        const ui::Found button = host->find({.role = ui::Role::button, .text = label});
        // The mark is taken as the last image in the button, so an icon placed before it does not
        // disturb the lookup. The button must hold at least one image.
        const ui::Found mark = host->findAll(button, {.role = ui::Role::image}).back();
        return {mark.element().props<ui::ImageProps>().name, mark.foregroundColor()};
    }

    std::string mark(const std::string& label) const { return markOf(label).first; }

    bool premiumShown() const { return host->exists({.text = "Plan Benefits"}); }
};

TEST_F(Subscriptions, startsOnFreemiumWithThePremiumSectionHidden) {
    EXPECT_EQ(host->navigationBar().title, "My Subscriptions");
    EXPECT_TRUE(host->exists({.text = "Subscription"}));
    EXPECT_TRUE(host->exists({.text = "Select Package category"}));
    EXPECT_EQ(mark("Freemium"), "largecircle.fill.circle");
    EXPECT_EQ(mark("Premium"), "circle");
    EXPECT_FALSE(premiumShown());
    EXPECT_FALSE(host->exists({.placeholder = "Packages"}));
    snapshot("subscriptions-freemium");
}

TEST_F(Subscriptions, premiumShowsThePackagePaymentRowsAndTheAmount) {
    // Plans and payment rows are separate groups: picking a plan leaves both payment rows
    // unmarked.
    host->tap({.role = ui::Role::button, .text = "Premium"});
    EXPECT_EQ(mark("Premium"), "largecircle.fill.circle");
    EXPECT_EQ(mark("Freemium"), "circle");
    EXPECT_TRUE(premiumShown());
    EXPECT_EQ(host->find({.placeholder = "Packages"}).value(), "Select Package");
    EXPECT_TRUE(host->exists({.text = "0.00"}));
    EXPECT_TRUE(host->exists({.text = "1. Bulk subscriptions\n2. Employer sponsorship\n3. Corporate billing\n"
                                      "4. Monetizing data analysis"}));
    // The colour is compared along with the symbol here, because a payment row changes both when
    // picked: a gray circle becomes a blue checkmark.circle.fill.
    EXPECT_EQ(markOf("Mobile Payment (MPESA)"),
              std::make_pair(std::string("circle"), std::optional(ui::Color::gray())));
    EXPECT_EQ(mark("Online Payment (VISA)"), "circle");

    host->tap({.role = ui::Role::button, .text = "Mobile Payment (MPESA)"});
    EXPECT_EQ(markOf("Mobile Payment (MPESA)"),
              std::make_pair(std::string("checkmark.circle.fill"), std::optional(ui::Color::blue())));
    // Picking the second payment row must also clear the first, as the two exclude each other.
    host->tap({.role = ui::Role::button, .text = "Online Payment (VISA)"});
    EXPECT_EQ(mark("Mobile Payment (MPESA)"), "circle");
    EXPECT_EQ(mark("Online Payment (VISA)"), "checkmark.circle.fill");

    // Tapping the chosen plan again changes nothing.
    host->tap({.role = ui::Role::button, .text = "Premium"});
    EXPECT_TRUE(premiumShown());
    snapshot("subscriptions-premium");
}

TEST_F(Subscriptions, thePackagePickerWritesTheChoiceAndFreemiumKeepsIt) {
    host->tap({.role = ui::Role::button, .text = "Premium"});
    host->tap(host->find({.placeholder = "Packages"}));
    ASSERT_TRUE(host->sheet().has_value());
    EXPECT_EQ(host->navigationBar().title, "Packages");
    std::vector<std::string> rows;
    // While the sheet is open the search finds its buttons alone: the exact list has no Premium or
    // Subscribe button from the screen below.
    for (const auto& row : host->findAll({.role = ui::Role::button}))
        rows.push_back(row.text());
    EXPECT_THAT(rows, ElementsAre("People with breathing problems", "Fitness enthusiasts", "General public",
                                  "Close"));
    host->tap({.role = ui::Role::button, .text = "Fitness enthusiasts"});
    EXPECT_FALSE(host->sheet().has_value());
    host->tap({.role = ui::Role::button, .text = "Online Payment (VISA)"});

    // Going to Freemium removes the section from the screen but not the choices made in it, so the
    // package and the payment mark must be back once Premium is tapped again.
    host->tap({.role = ui::Role::button, .text = "Freemium"});
    EXPECT_FALSE(premiumShown());
    host->tap({.role = ui::Role::button, .text = "Premium"});
    EXPECT_EQ(host->find({.placeholder = "Packages"}).value(), "Fitness enthusiasts");
    EXPECT_EQ(mark("Online Payment (VISA)"), "checkmark.circle.fill");
}

TEST_F(Subscriptions, subscribeDoesNothing) {
    host->tap({.role = ui::Role::button, .text = "Premium"});
    host->tap({.role = ui::Role::button, .text = "Subscribe"});
    // Settling first gives a request or alert started by the tap time to appear, so the checks
    // below cannot pass merely by running too early.
    host->settle();
    EXPECT_TRUE(premiumShown());
    EXPECT_FALSE(host->alert().has_value());
    EXPECT_EQ(server().requests().size(), requestsBefore);
}

} // namespace
} // namespace nimbora
