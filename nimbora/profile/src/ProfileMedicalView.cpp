/*
 * Shows the medical form, filled from records fetched when the screen appears. startFetch does not
 * wait for the result; once the loader has items, section draws an input per record and copies one
 * field of that record into the form's state as the input appears. The Save button sends that
 * state through saveMedicalDetails, and the outcome comes back in the alert that body attaches.
 */
#include "profile/ProfileMedicalView.hpp"

#include "ProfileForm.hpp"
#include "common/LoadingView.hpp"
#include "profile/CardView.hpp"

namespace nimbora {

// Has to be a shared_ptr, because the loader's fetch holds a reference to its own loader until the
// result is published.
std::shared_ptr<ProfileMedicalDetailsUrl> ProfileMedicalView::makeDetailsLoader() {
    return std::make_shared<ProfileMedicalDetailsUrl>();
}

void ProfileMedicalView::startFetch() const {
    runloop::spawn(profileMedD->fetchMedicalDetails());
}

void ProfileMedicalView::showConditionPicker() const {
    // Condition, relationship and smoking each have their own flag, so one picker can open without
    // the others.
    isPickerPresented = true;
}

void ProfileMedicalView::showRelationshipPicker() const {
    isPickerPresented1 = true;
}

void ProfileMedicalView::showSmokingPicker() const {
    isPickerPresented2 = true;
}

// The smoking category is kept while its row is hidden.
void ProfileMedicalView::selectSmokerCategory(const std::string& title, bool show) const {
    selectedCategory = title;
    // isHidden takes `show` unchanged, so despite its name it is true for Smoker and false for
    // Non-Smoker.
    isHidden = show;
}

void ProfileMedicalView::chooseNonSmoker() const {
    selectSmokerCategory("Non-Smoker", false);
}

void ProfileMedicalView::chooseSmoker() const {
    selectSmokerCategory("Smoker", true);
}

// Only an exact "Smoker" selects; a record never selects "Non-Smoker" by itself.
void ProfileMedicalView::fillSmokerStatus(const ProfileMedDetailsModel& record) const {
    // Kept as received even when it selects nothing: for "smoker" in lower case, selectedCategory
    // and isHidden stay as they were.
    val_smockstatus = record.smokerstatus;
    if (record.smokerstatus == "Smoker") {
        selectedCategory = "Smoker";
        isHidden = true;
    }
}

ui::Node ProfileMedicalView::section(const Input& input, const ui::State<std::string>& state,
                                     std::string ProfileMedDetailsModel::*field) const {
    const std::vector<ProfileMedDetailsModel>& items = profileMedD->items.get();
    if (items.empty()) {
        // With no record there is one plain input, so the form can still be filled in.
        return input();
    }
    return ui::ForEach(
        items, [](const ProfileMedDetailsModel& r) { return r.id; },
        [&input, state, field](const ProfileMedDetailsModel& r) {
            // The row builder borrows `input`, so it must run while the caller's object is alive;
            // the appear callback runs later and therefore owns a copy of the value. With two
            // records the input is drawn twice, and the state keeps the value of the one that
            // appeared last.
            return input().onAppear([state, value = r.*field] { state = value; });
        });
}

ui::Node ProfileMedicalView::body() const {
    const ProfileMedicalView self = *this;
    const ui::Node scroll =
        ui::ScrollView({.showsIndicators = true}, ui::VStack({ui::view<CardView>([self] {
                                                      return self.form();
                                                  })}).padding(ui::EdgeInsets{0, 20, 40, 20}))
            .navigationTitle("Medical Information")
            .navigationBarTitleDisplayMode(ui::TitleDisplay::inlineTitle)
            .onAppear([self] { self.startFetch(); });
    return withLoadingOverlay(profileform::onClouds(scroll), *isLoading)
        .alert("Notification", showingAlert.binding(), {{"OK", [] {}}}, *alertMessage);
}

ui::Node ProfileMedicalView::form() const {
    const ProfileMedicalView self = *this;
    return ui::VStack({.spacing = 5},
                      {
                          ui::HStack({ui::Text("Medical Bio Data")
                                          .font(ui::Font::headline())
                                          .font(ui::Font::system(18))
                                          .foregroundColor(ui::Color::black())
                                          .padding(),
                                      ui::Spacer()})
                              .padding(ui::Edge::horizontal, 10)
                              .padding(ui::Edge::top, 5),
                          conditionRow(),
                          contactRows(),
                          bodyRow(),
                          smokingRows(),
                          detailsRow(),
                          profileform::wideButton("Save", [self] { self.saveMedicalDetails(); })
                              .padding(ui::Edge::horizontal, 10)
                              .padding(ui::Edge::horizontal, 10)
                              .padding(ui::Edge::horizontal, 10)
                              .padding(ui::Edge::top, 10),
                      })
        .padding();
}

} // namespace nimbora
