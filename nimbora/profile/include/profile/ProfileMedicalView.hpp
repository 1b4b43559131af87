#pragma once

#include "profile/ProfileLoaders.hpp"
#include "service/ReplyAlert.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nimbora {

// The user's medical details: condition, emergency contact, weight and height, smoking and more
// details. The form starts from the details stored at the service, fetched each time it appears;
// "Save" sends it back. Nothing of it is kept on the device.
struct ProfileMedicalView {
    ui::State<std::string> emergencycontact{""};
    ui::State<std::string> weight{""};
    ui::State<std::string> height{""};
    ui::State<std::string> val_smockstatus{""};
    ui::State<std::string> mobilenumber{""};
    ui::State<std::string> relationship{"Select"};
    ui::State<std::string> condition{"Select"};
    ui::State<std::string> conditionname{""};
    ui::State<std::string> smokingstatus{"Select"};
    ui::State<std::string> moredetails{"Provide more details of the medical condition"};
    ui::StateObject<ProfileMedicalDetailsUrl> profileMedD{makeDetailsLoader};
    std::vector<std::string> options{"Yes", "No"};
    std::vector<std::string> optionsq{"1-10 Normal", "11-19 Average", "Above 20 Heavy smoker"};
    std::vector<std::string> option{"Father", "Mother", "Brother", "Sister", "Friend", "Spouse"};
    ui::State<bool> isPickerPresented{false};
    ui::State<bool> isPickerPresented1{false};
    ui::State<bool> isPickerPresented2{false};
    ui::State<bool> isLoading{false};
    ui::State<std::string> alertMessage{""};
    ui::State<bool> showingAlert{false};
    std::shared_ptr<SQliteLogin> loginProfileTable = std::make_shared<SQliteLogin>();
    ui::State<std::string> testData{"Try again please!"};
    ui::State<std::string> responseMessage{""};
    ui::State<std::string> responseCode{""};
    ui::State<bool> isHidden{false}; // the smoking-category row shows while this is true
    ui::State<std::string> selectedCategory{"Non-Smoker"};

    static std::shared_ptr<ProfileMedicalDetailsUrl> makeDetailsLoader();

    ui::Node body() const;

    void startFetch() const;
    void showConditionPicker() const;
    void showRelationshipPicker() const;
    void showSmokingPicker() const;
    void selectSmokerCategory(const std::string& title, bool show) const;
    void chooseNonSmoker() const;
    void chooseSmoker() const;
    void fillSmokerStatus(const ProfileMedDetailsModel& record) const;

    void saveMedicalDetails() const;
    ReplyHandler handleSaveResponse() const;

private:
    using Input = std::function<ui::Node()>;
    // One input while no record is loaded, else one per record that copies the record's `field`
    // into `state` whenever it comes into view.
    ui::Node section(const Input& input, const ui::State<std::string>& state,
                     std::string ProfileMedDetailsModel::*field) const;
    ui::Node form() const;
    ui::Node conditionRow() const;
    ui::Node contactRows() const;
    ui::Node bodyRow() const;
    ui::Node smokingRows() const;
    ui::Node detailsRow() const;
    ui::Node radioPair(bool fillsFromRecord, const ProfileMedDetailsModel& record) const;
};

} // namespace nimbora
