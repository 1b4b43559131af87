/*
 * Builds the rows of the medical form from the loader's records and the view's state. While no
 * record is loaded, each row shows one set of inputs bound to the state; once there are records,
 * the inputs repeat per record and copy its values into that state when they come into view. What
 * the user types, picks or taps goes into the same state, so the fetched record is only a starting
 * point. The rows read the record list but do not change it.
 */
#include "ProfileForm.hpp"
#include "common/PickerSheet.hpp"
#include "profile/ProfileMedicalView.hpp"
#include "profile/ProfilePickers.hpp"
#include "profile/RadioButton.hpp"

namespace nimbora {
namespace {

using Model = ProfileMedDetailsModel;

// A label of the form, with default padding and then `extra` padding on `edges`.
ui::Node label(const std::string& text, ui::Edge edges = ui::Edge{}, double extra = 0) {
    return profileform::caption(text).padding().padding(edges, extra);
}

ui::Node column(std::vector<ui::Node> children) {
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading}, std::move(children));
}

ui::Node textInput(const std::string& placeholder, const ui::Binding<std::string>& text) {
    return profileform::bordered(ui::TextField(placeholder, text));
}

} // namespace

// This row does not go through section(), because its labels repeat along with the inputs. With
// two records it shows four columns, but both "Any Condition" inputs are bound to the one
// `condition`, so the copy that runs last decides what they show.
ui::Node ProfileMedicalView::conditionRow() const {
    // The closures below capture this copy of the view by value, so they do not depend on how long
    // `this` lives.
    const ProfileMedicalView self = *this;
    // Both columns, labels included, repeat per record; each input copies its record's value.
    auto columns = [self](const Model* record) {
        // The sheet gets the same value and flag as the opener, so a choice made in the sheet
        // appears in the row and lowers the flag that presents it.
        const ui::Node sheet = ui::view<UserConditionView>(self.condition.binding(),
                                                           self.isPickerPresented.binding(), self.options);
        // The frame comes after the padding and so includes it: of the 140 points of width, 20 are
        // leading space and 120 are left for the bordered opener.
        ui::Node status = profileform::bordered(pickerOpener("Condition", self.condition.binding(),
                                                             self.isPickerPresented.binding(), sheet))
                              .padding(ui::Edge::leading, 20)
                              .frame({.width = 140, .height = 20});
        ui::Node name = textInput("e.g. Asthma", self.conditionname.binding())
                            .padding(ui::Edge::trailing, 20)
                            .frame({.height = 20});
        // Without a record nothing is copied, and the state keeps its initial or typed text. With
        // one, each closure holds the string itself and not the pointer, which refers to an
        // element of the loader's list and is used only while the row is built.
        if (record != nullptr) {
            status = status.onAppear([self, value = record->conditionstatus] { self.condition = value; });
            name = name.onAppear([self, value = record->conditionname] { self.conditionname = value; });
        }
        return ui::Group({
            column({label("Any Condition", ui::Edge::horizontal, 10), status}),
            column({label("Name Condition"), name}),
        });
    };
    const std::vector<Model>& items = profileMedD->items.get();
    const ui::Node content = items.empty() ? columns(nullptr)
                                           : ui::ForEach(
                                                 items, [](const Model& r) { return r.id; },
                                                 [columns](const Model& r) { return columns(&r); });
    return ui::HStack({content}).padding(ui::Edge::horizontal, 10).padding(ui::Edge::top, 2);
}

// Here the labels stand once and only the inputs repeat per record, which section() takes care of.
// Each call needs an input builder, the state to fill and the matching record field; the names can
// differ, as with `mobilenumber`, which is filled from `phonenumber`.
ui::Node ProfileMedicalView::contactRows() const {
    const ProfileMedicalView self = *this;
    // Built once, outside the builder, and captured by value, so each repeated relationship input
    // presents the same sheet with the same bindings.
    const ui::Node relationshipSheet =
        ui::view<UserRelationshipView>(relationship.binding(), isPickerPresented1.binding(), option);
    // The two horizontal paddings of 10 add up to 20 on each side. With the 10 that the whole row
    // gets below, the name input starts 30 points from the row's outer edge.
    const ui::Node contact = ui::HStack({column({
        ui::Text("Emergency Contact Name")
            .font(ui::Font::caption())
            .foregroundColor(ui::Color::gray())
            .padding(ui::Edge::horizontal, 10)
            .padding(ui::Edge::horizontal, 10),
        section(
            [self] {
                return textInput("Emergency Contact Name", self.emergencycontact.binding())
                    .padding(ui::Edge::horizontal, 10)
                    .padding(ui::Edge::horizontal, 10);
            },
            emergencycontact, &Model::emergencycontact),
    })});
    const ui::Node relationshipAndMobile = ui::HStack({
        column({label("Relationship", ui::Edge::leading, 20),
                section(
                    [self, relationshipSheet] {
                        return profileform::bordered(pickerOpener("Relationship", self.relationship.binding(),
                                                                  self.isPickerPresented1.binding(),
                                                                  relationshipSheet))
                            .padding(ui::Edge::leading, 20)
                            .frame({.width = 160, .height = 20});
                    },
                    relationship, &Model::relationship)}),
        column({label("Mobile Numer"), section(
                                           [self] {
                                               return textInput("Mobile Number", self.mobilenumber.binding())
                                                   .padding(ui::Edge::trailing, 20)
                                                   .frame({.height = 20});
                                           },
                                           mobilenumber, &Model::phonenumber)}),
    });
    return ui::Group({
        contact.padding(ui::Edge::horizontal, 10).padding(ui::Edge::top, 20),
        relationshipAndMobile.padding(ui::Edge::horizontal, 10).padding(ui::Edge::top, 0),
    });
}

// Weight and height are kept as plain text, and this row does not parse or check them. The units
// stand only in the labels, so a stored "70" is shown and edited as "70".
ui::Node ProfileMedicalView::bodyRow() const {
    const ProfileMedicalView self = *this;
    return ui::HStack({
                          column({label("Weight (Kgs)", ui::Edge::leading, 20),
                                  section(
                                      [self] {
                                          return textInput("Weight", self.weight.binding())
                                              .padding(ui::Edge::leading, 20)
                                              .frame({.height = 20});
                                      },
                                      weight, &Model::weight)}),
                          column({label("Height (ft)"), section(
                                                            [self] {
                                                                return textInput("Height",
                                                                                 self.height.binding())
                                                                    .padding(ui::Edge::trailing, 20)
                                                                    .frame({.height = 20});
                                                            },
                                                            height, &Model::height)}),
                      })
        .padding(ui::Edge::horizontal, 10)
        .padding(ui::Edge::top, 0);
}

// The selection is a comparison with the literal titles, so the texts that the choose functions
// store in `selectedCategory` must match them exactly; with another text neither button is marked.
// The buttons hold no selection of their own and follow the state each time the row is built.
ui::Node ProfileMedicalView::radioPair(bool fillsFromRecord, const ProfileMedDetailsModel& record) const {
    const ProfileMedicalView self = *this;
    ui::Node nonSmoker = ui::view<RadioButton>(std::string("Non-Smoker"), *selectedCategory == "Non-Smoker",
                                               std::function<void()>([self] { self.chooseNonSmoker(); }));
    // The fill hangs on one button only, so a record is applied once when the pair appears and not
    // once per button. The closure keeps its own copy of the record.
    if (fillsFromRecord) {
        nonSmoker = nonSmoker.onAppear([self, record] { self.fillSmokerStatus(record); });
    }
    return ui::HStack({.spacing = 20},
                      {
                          nonSmoker,
                          ui::view<RadioButton>(std::string("Smoker"), *selectedCategory == "Smoker",
                                                std::function<void()>([self] { self.chooseSmoker(); })),
                      })
        .padding(ui::Edge::horizontal, 20);
}

ui::Node ProfileMedicalView::smokingRows() const {
    const ProfileMedicalView self = *this;
    const std::vector<Model>& items = profileMedD->items.get();
    // The empty Model only satisfies the reference parameter. Passing false keeps its blank fields
    // from being applied as if they were a stored answer.
    const ui::Node pairs = items.empty() ? radioPair(false, Model{})
                                         : ui::ForEach(
                                               items, [](const Model& r) { return r.id; },
                                               [self](const Model& r) { return self.radioPair(true, r); });
    const ui::Node smokerStatus = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                                             {
                                                 ui::Text("Are you smoking?")
                                                     .font(ui::Font::system(12))
                                                     .foregroundColor(ui::Color::black())
                                                     .padding(ui::Edge::top, 10)
                                                     .padding(ui::Edge::leading, 10),
                                                 pairs,
                                             })
                                      .padding()
                                      .padding(ui::Edge::horizontal, 10);
    const ui::Node smokingSheet =
        ui::view<UserSmokingView>(smokingstatus.binding(), isPickerPresented2.binding(), optionsq);
    // The picker's text is filled from the record's `smoker` field, while the radio pair above
    // leaves its record to fillSmokerStatus().
    const ui::Node category = column({
        label("Select Smoking category", ui::Edge::horizontal, 10),
        section(
            [self, smokingSheet] {
                return profileform::bordered(pickerOpener("Smoker?", self.smokingstatus.binding(),
                                                          self.isPickerPresented2.binding(), smokingSheet))
                    .padding(ui::Edge::horizontal, 10)
                    .padding(ui::Edge::horizontal, 10)
                    .frame({.height = 20});
            },
            smokingstatus, &Model::smoker),
    });
    // The category row is part of the form only while `isHidden` is true. Its copy from the record
    // runs when the row comes into view, so until then `smokingstatus` keeps the value it had,
    // "Select" at first.
    return ui::Group({smokerStatus, ui::when(*isHidden, category.padding(ui::Edge::horizontal, 10))});
}

// The editor is given no placeholder. Its prompt is the initial text of `moredetails`, which is
// ordinary content of the state until a record or the user replaces it.
ui::Node ProfileMedicalView::detailsRow() const {
    const ProfileMedicalView self = *this;
    return ui::HStack(
               {column({
                   label("Provide more details"),
                   section(
                       [self] {
                           // The height is set inside bordered(), so the border encloses an editor
                           // 100 points high; the single-line inputs of the other rows get their
                           // frame outside the border.
                           return profileform::bordered(
                                      ui::TextEditor(self.moredetails.binding()).frame({.height = 100}))
                               .padding(ui::Edge::horizontal, 10)
                               .padding(ui::Edge::horizontal, 10);
                       },
                       moredetails, &Model::moredetails),
               })})
        .padding(ui::Edge::horizontal, 10)
        .padding(ui::Edge::top, 0);
}

} // namespace nimbora
