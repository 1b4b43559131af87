/*
 * Draws the subscription card, where a choice between two plans decides how much of it is shown.
 * The radio buttons in planBlock run chooseFreemium or choosePremium, and both go through
 * selectPlan, which records the plan's name and whether the premium part is visible. card reads
 * that flag and adds premiumSection, with its package picker, benefits and payment choice, only
 * while the flag is true.
 */
#include "profile/ProfileSubscriptionView.hpp"

#include "ProfileForm.hpp"
#include "common/PickerSheet.hpp"
#include "profile/ProfilePickers.hpp"
#include "profile/RadioButton.hpp"

namespace nimbora {
namespace {

// One string with line breaks, so a single Text draws the whole list.
constexpr const char* planBenefits =
    "1. Bulk subscriptions\n2. Employer sponsorship\n3. Corporate billing\n4. Monetizing data analysis";

ui::Node sectionTitle(const std::string& title) {
    // The spacer takes up the rest of the row and so keeps the title at the leading edge.
    return ui::HStack({
        ui::Text(title)
            .font(ui::Font::headline())
            .foregroundColor(ui::Color::black())
            .padding(ui::Edge::leading, 20),
        ui::Spacer(),
    });
}

} // namespace

void ProfileSubscriptionView::selectPlan(const std::string& name, bool show) const {
    selectedCategory = name;
    // The flag works against its name: true shows the premium section, since card passes it to
    // ui::when as the condition. Premium sets it to true, Freemium to false.
    isHidden = show;
}

void ProfileSubscriptionView::chooseFreemium() const {
    // The package and payment choices are left as they are, so going back to Premium finds them
    // unchanged.
    selectPlan("Freemium", false);
}

void ProfileSubscriptionView::choosePremium() const {
    selectPlan("Premium", true);
}

void ProfileSubscriptionView::showPackagePicker() const {
    isPickerPresented = true;
}

ui::Node ProfileSubscriptionView::body() const {
    return profileform::onClouds(ui::VStack({card()}))
        .navigationTitle("My Subscriptions")
        .navigationBarTitleDisplayMode(ui::TitleDisplay::inlineTitle);
}

ui::Node ProfileSubscriptionView::card() const {
    // Order decides what each outer padding does. The 5 at the top comes before the white
    // background and lies inside the card; the 60 at the sides and 70 below come after it and form
    // the margin outside.
    return ui::VStack({
                          ui::HStack({ui::Text("Subscription")
                                          .font(ui::Font::system(18))
                                          .foregroundColor(ui::Color::black())
                                          .padding(),
                                      ui::Spacer()}),
                          planBlock(),
                          ui::when(*isHidden, premiumSection().padding(ui::Edge::horizontal, 10)),
                          ui::Button([] {}, ui::Text("Subscribe")
                                                .bold()
                                                .foregroundColor(ui::Color::white())
                                                .padding()
                                                .frame({.maxWidth = ui::infinity})
                                                .background(ui::Color::blue())
                                                .clipShape(ui::Shape::roundedRectangle(
                                                    10, ui::CornerStyle::continuous))
                                                .padding(ui::Edge::bottom, 20))
                              .padding(ui::Edge::horizontal, 20),
                      })
        .padding(ui::Edge::top, 5)
        .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(ui::Color::white()))
        .shadow(profileform::cardShadow())
        .padding(ui::Edge::horizontal, 60)
        .padding(ui::Edge::bottom, 70);
}

ui::Node ProfileSubscriptionView::planBlock() const {
    const ProfileSubscriptionView self = *this;
    // A button is on when its label equals selectedCategory, so the texts compared here must match
    // those given to selectPlan. At most one is on, and neither is for any other value.
    return ui::VStack(
               {.alignment = ui::HorizontalAlignment::leading},
               {
                   ui::Text("Select Package category")
                       .font(ui::Font::system(12))
                       .foregroundColor(ui::Color::black()),
                   ui::HStack(
                       {
                           ui::view<RadioButton>(std::string("Freemium"), *selectedCategory == "Freemium",
                                                 std::function<void()>([self] { self.chooseFreemium(); })),
                           ui::view<RadioButton>(std::string("Premium"), *selectedCategory == "Premium",
                                                 std::function<void()>([self] { self.choosePremium(); })),
                           ui::Spacer(),
                       })
                       .padding(ui::Edge::horizontal, 20),
               })
        .padding(ui::Edge::horizontal, 20);
}

ui::Node ProfileSubscriptionView::premiumSection() const {
    // Both payment rows get this one optional, with 1 for mobile and 2 for online payment, so it
    // can name at most one of them; without a value it names neither.
    const ui::Binding<std::optional<int>> payment = selectedPaymentOption.binding();
    const ui::Node packageSheet =
        ui::view<PickerSubscriptionView>(selectedOption.binding(), isPickerPresented.binding(), options);
    // The side paddings of the package row add up to 10 + 2 + 5 = 17 on each side. The benefits
    // text is fixed in height but not in width, so long lines wrap and the text takes the height
    // it needs instead of being cut short.
    return ui::VStack({
        profileform::bordered(
            pickerOpener("Packages", selectedOption.binding(), isPickerPresented.binding(), packageSheet))
            .padding(ui::EdgeInsets{10, 10, 0, 10})
            .padding(2)
            .padding(ui::Edge::horizontal, 5),
        sectionTitle("Plan Benefits"),
        ui::Text(planBenefits)
            .font(ui::Font::system(14))
            .foregroundColor(ui::Color::black())
            .padding()
            .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(ui::Color::white()))
            .padding(ui::Edge::horizontal, 5)
            .fixedSize(false, true)
            .padding()
            .frame({.maxWidth = ui::infinity}),
        sectionTitle("Payment Options"),
        ui::HStack({
                       ui::Text("Amount: (kshs)").font(ui::Font::body()).padding(ui::Edge::leading, 20),
                       ui::Spacer(),
                       ui::Text("0.00").font(ui::Font::body()).padding(ui::Edge::trailing, 20),
                   })
            .padding(ui::Edge::top, 20)
            .padding(ui::Edge::horizontal, 20),
        ui::VStack({
                       ui::view<RadioButtonView>(std::string("Mobile Payment (MPESA)"), std::string("mpesa"),
                                                 payment, 1),
                       ui::view<RadioButtonView>(std::string("Online Payment (VISA)"), std::string("visa"),
                                                 payment, 2),
                   })
            .padding(ui::Edge::horizontal, 20),
    });
}

} // namespace nimbora
