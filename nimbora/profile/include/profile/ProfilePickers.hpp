#pragma once

#include "common/PickerSheet.hpp"
#include "ui/View.hpp"

#include <string>
#include <vector>

// The picker sheets of the profile screens; each writes the host's value and lowers its flag.
namespace nimbora {

// The personal-details editor's gender.
struct PickerProfileBioView {
    ui::Binding<std::string> selectedOption;
    ui::Binding<bool> isPickerPresented;
    std::vector<std::string> options;

    ui::Node body() const { return pickerSheet("Gender", selectedOption, isPickerPresented, options); }
};

// Whether the user has a medical condition.
struct UserConditionView {
    ui::Binding<std::string> condition;
    ui::Binding<bool> isPickerPresented;
    std::vector<std::string> options;

    ui::Node body() const { return pickerSheet("Any Condintion?", condition, isPickerPresented, options); }
};

// The emergency contact's relationship (the title is the app's own wording).
struct UserRelationshipView {
    ui::Binding<std::string> relationship;
    ui::Binding<bool> isPickerPresented1;
    std::vector<std::string> option;

    ui::Node body() const { return pickerSheet("Are a smocker?", relationship, isPickerPresented1, option); }
};

// The smoking category.
struct UserSmokingView {
    ui::Binding<std::string> smokingstatus;
    ui::Binding<bool> isPickerPresented2;
    std::vector<std::string> optionsq;

    ui::Node body() const {
        return pickerSheet("Are you smoking?", smokingstatus, isPickerPresented2, optionsq);
    }
};

// The subscription package.
struct PickerSubscriptionView {
    ui::Binding<std::string> selectedOption;
    ui::Binding<bool> isPickerPresented;
    std::vector<std::string> options;

    ui::Node body() const { return pickerSheet("Packages", selectedOption, isPickerPresented, options); }
};

} // namespace nimbora
