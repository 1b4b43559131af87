#pragma once

#include "service/Options.hpp"
#include "ui/View.hpp"

#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The plans the user can look at: "Freemium", or "Premium" with a package, its benefits and two
// payment options. Nothing is sent or kept; "Subscribe" has no effect.
struct ProfileSubscriptionView {
    ui::State<std::string> selectedOption{"Select Package"};
    ui::State<std::optional<int>> selectedPaymentOption{std::nullopt};
    ui::State<bool> isPickerPresented{false};
    std::vector<std::string> options = categoryOptions();
    ui::State<std::string> selectedCategory{"Freemium"};
    ui::State<bool> isHidden{false}; // the premium section shows while this is true

    ui::Node body() const;

    void selectPlan(const std::string& name, bool show) const;
    void chooseFreemium() const;
    void choosePremium() const;
    void showPackagePicker() const;

private:
    ui::Node card() const;
    ui::Node planBlock() const;
    ui::Node premiumSection() const;
};

} // namespace nimbora
