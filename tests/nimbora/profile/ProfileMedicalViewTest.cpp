/*
 * Drives the medical form through loading a record, editing it and saving. Showing the form
 * fetches the details: an empty list gives one set of plain inputs, while records fill the inputs
 * and repeat some of them, once per record. The helpers therefore look up lists of matches and
 * often take the first. Saving checks the typed inputs, sends the whole form and shows the reply's
 * message. Replies are scripted before the step that asks for them.
 */
#include "profile/ProfileMedicalView.hpp"

#include "support/ScreenTest.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace nimbora {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Builds one record as JSON without escaping the arguments. smokerstatus takes the radio choice,
// such as "Smoker", and smoker the category, such as "11-19 Average"; both are strings, so
// swapping them would still compile.
std::string details(const std::string& id, const std::string& smokerstatus, const std::string& smoker,
                    const std::string& weight = "70") {
    return R"({"id":")" + id +
           R"(","userid":"12","conditionstatus":"Yes","conditionname":"Asthma",)"
           R"("emergencycontact":"Jane Doe","phonenumber":"0712345678","relationship":"Sister","weight":")" +
           weight + R"(","height":"5.6","smokerstatus":")" + smokerstatus + R"(","smoker":")" + smoker +
           R"(","moredetails":"Uses an inhaler","scode":"1","messageresponse":"ok"})";
}

class MedicalForm : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        storeUser("12");
        // No record by default, so a test that needs a filled form scripts this endpoint again
        // before showForm().
        script("checkmedicaldetails.php", "[]");
        script("savemedical.php", R"([{"id":"1","message":"Medical details saved"}])");
    }

    void showForm() { show(ui::NavigationView(ui::view<ProfileMedicalView>())); }

    std::string field(const std::string& placeholder) const {
        return host->find({.placeholder = placeholder}).value();
    }
    // Values of all inputs with this placeholder, for forms where a section appears once per
    // record. field() is for those that appear once.
    std::vector<std::string> fields(const std::string& placeholder) const {
        std::vector<std::string> values;
        for (const auto& f : host->findAll({.placeholder = placeholder}))
            values.push_back(f.value());
        return values;
    }
    std::string editor() const { return host->find({.role = ui::Role::textEditor}).value(); }

    // The radio marks of `title`, one per radio pair.
    std::vector<std::string> marks(const std::string& title) const {
        // The state of a radio button is visible only in the symbol of the image inside it, so
        // that name is read. front() requires every matching button to contain an image.
        std::vector<std::string> found;
        for (const auto& button : host->findAll({.role = ui::Role::button, .text = title})) {
            found.push_back(host->findAll(button, {.role = ui::Role::image})
                                .front()
                                .element()
                                .props<ui::ImageProps>()
                                .name);
        }
        return found;
    }
    // Looks at the first radio pair only; with several records, marks() shows the others.
    bool smokerChosen() const { return marks("Smoker").front() == "largecircle.fill.circle"; }
    bool categoryShown() const { return host->exists({.placeholder = "Smoker?"}); }

    void tapRadio(const std::string& title) {
        host->tap(host->findAll({.role = ui::Role::button, .text = title}).front());
    }
    // The opener is the placeholder of an input. Tapping it shows the options as buttons, which
    // are then found by their text.
    void pick(const std::string& opener, const std::string& option) {
        host->tap(host->findAll({.placeholder = opener}).front());
        host->tap({.role = ui::Role::button, .text = option});
    }
    // Fills only the typed inputs. The condition, the relationship and the details text keep their
    // start values, which do not stop a save. "Zoë" and "sixty" show later that text is encoded
    // and that the weight need not be a number.
    void fillRequired() {
        host->type({.placeholder = "e.g. Asthma"}, "Asthma");
        host->type({.placeholder = "Emergency Contact Name"}, "Zoë Doe");
        host->type({.placeholder = "Mobile Number"}, "0712");
        host->type({.placeholder = "Weight"}, "sixty");
        host->type({.placeholder = "Height"}, "5.5");
    }
    // Waits until the host settles, so the alert and the sent query can be checked straight after.
    void save() {
        host->tap({.role = ui::Role::button, .text = "Save"});
        host->settle();
    }
};

TEST_F(MedicalForm, anEmptyListGivesThePlainInputsWithTheStartValues) {
    showForm();
    EXPECT_THAT(queriesTo("checkmedicaldetails.php"),
                ElementsAre("userid=12&conditionstatus=0&conditionname=0&emergencycontact=0&phonenumber=0"
                            "&relationship=0&weight=0&height=0&smoker=0&smokerstatus=0&moredetails=0"));
    EXPECT_EQ(host->navigationBar().title, "Medical Information");
    EXPECT_EQ(field("Condition"), "Select");
    EXPECT_EQ(field("Relationship"), "Select");
    for (const char* placeholder :
         {"e.g. Asthma", "Emergency Contact Name", "Mobile Number", "Weight", "Height"}) {
        EXPECT_EQ(field(placeholder), "") << placeholder;
    }
    EXPECT_TRUE(host->exists({.text = "Mobile Numer"}));
    // This text is the editor's value, not a placeholder: left alone, it is sent with the form on
    // saving.
    EXPECT_EQ(editor(), "Provide more details of the medical condition");
    EXPECT_THAT(marks("Non-Smoker"), ElementsAre("largecircle.fill.circle"));
    EXPECT_FALSE(smokerChosen());
    EXPECT_FALSE(categoryShown());
    snapshot("medical-empty");
}

TEST_F(MedicalForm, aSmokerRecordFillsEveryInputAndShowsTheCategory) {
    script("checkmedicaldetails.php", "[" + details("7", "Smoker", "11-19 Average") + "]");
    showForm();
    EXPECT_EQ(field("Condition"), "Yes");
    EXPECT_EQ(field("e.g. Asthma"), "Asthma");
    EXPECT_EQ(field("Emergency Contact Name"), "Jane Doe");
    EXPECT_EQ(field("Relationship"), "Sister");
    EXPECT_EQ(field("Mobile Number"), "0712345678");
    EXPECT_EQ(field("Weight"), "70");
    EXPECT_EQ(field("Height"), "5.6");
    EXPECT_EQ(editor(), "Uses an inhaler");
    EXPECT_TRUE(smokerChosen());
    ASSERT_TRUE(categoryShown());
    EXPECT_EQ(field("Smoker?"), "11-19 Average");
    snapshot("medical-record");
}

TEST_F(MedicalForm, onlyAnExactSmokerSelectsAndTheCategoryRefillsWhenItReappears) {
    // The comparison is exact and respects case, so "smoker" and an empty status both leave
    // Non-Smoker chosen. The steps after the loop work on the last form shown, the one with the
    // empty status.
    for (const char* status : {"Non-Smoker", "smoker", ""}) {
        script("checkmedicaldetails.php", "[" + details("7", status, "Above 20 Heavy smoker") + "]");
        showForm();
        EXPECT_FALSE(smokerChosen()) << "'" << status << "'";
        EXPECT_FALSE(categoryShown()) << "'" << status << "'";
    }
    tapRadio("Smoker");
    ASSERT_TRUE(categoryShown());
    // The record's category was loaded although its input was hidden, and it appears as soon as
    // Smoker is chosen.
    EXPECT_EQ(field("Smoker?"), "Above 20 Heavy smoker");
    pick("Smoker?", "1-10 Normal");
    EXPECT_EQ(field("Smoker?"), "1-10 Normal");
    tapRadio("Non-Smoker");
    EXPECT_FALSE(categoryShown());
    tapRadio("Smoker");
    // The category is filled from the record again each time it appears, so the 1-10 Normal picked
    // before is gone.
    EXPECT_EQ(field("Smoker?"), "Above 20 Heavy smoker");
}

TEST_F(MedicalForm, twoRecordsGiveTwoInputsPerSectionShowingOneValue) {
    // The weights differ, 70 and 72, so the equality below shows that both inputs share one value.
    // Which of the two it is stays open here.
    script("checkmedicaldetails.php", "[" + details("7", "Non-Smoker", "Select", "70") + "," +
                                          details("8", "Non-Smoker", "Select", "72") + "]");
    showForm();
    EXPECT_THAT(fields("Weight"), SizeIs(2));
    EXPECT_EQ(fields("Weight")[0], fields("Weight")[1]);
    EXPECT_THAT(fields("Condition"), ElementsAre("Yes", "Yes"));
    EXPECT_THAT(host->findAll({.text = "Any Condition"}), SizeIs(2)) << "the condition labels repeat too";
    // Not every label repeats: there are two weight inputs but a single weight label.
    EXPECT_THAT(host->findAll({.text = "Weight (Kgs)"}), SizeIs(1));
    EXPECT_THAT(marks("Non-Smoker"), ElementsAre("largecircle.fill.circle", "largecircle.fill.circle"));
}

TEST_F(MedicalForm, pickersWriteTheirInputAndCloseKeepsIt) {
    showForm();
    host->tap(host->find({.placeholder = "Relationship"}));
    EXPECT_EQ(host->navigationBar().title, "Are a smocker?");
    std::vector<std::string> rows;
    // Collects every button on the picker, so the exact match also rules out further ones. Close
    // comes after the options.
    for (const auto& row : host->findAll({.role = ui::Role::button}))
        rows.push_back(row.text());
    EXPECT_THAT(rows, ElementsAre("Father", "Mother", "Brother", "Sister", "Friend", "Spouse", "Close"));
    host->tap({.role = ui::Role::button, .text = "Close"});
    // Close leaves the start value as it was; only tapping an option writes to the input.
    EXPECT_EQ(field("Relationship"), "Select");
    host->tap(host->find({.placeholder = "Condition"}));
    EXPECT_EQ(host->navigationBar().title, "Any Condintion?");
    host->tap({.role = ui::Role::button, .text = "No"});
    // Read without a further tap, so choosing an option also returns to the form.
    EXPECT_EQ(field("Condition"), "No");
}

TEST_F(MedicalForm, saveSendsTheWholeFormEncodedInItsOrder) {
    showForm();
    fillRequired();
    save();
    // Choices not made are sent as the word Select. The two UTF-8 bytes of "ë" become %C3%AB and
    // spaces become %20. Here smokerstatus comes before smoker, the reverse of the fetch query, so
    // the two orders must not be merged.
    EXPECT_THAT(
        queriesTo("savemedical.php"),
        ElementsAre("userid=12&conditionstatus=Select&conditionname=Asthma&emergencycontact=Zo%C3%AB%20Doe"
                    "&phonenumber=0712&relationship=Select&weight=sixty&height=5.5&smokerstatus=Non-Smoker"
                    "&smoker=Select&moredetails=Provide%20more%20details%20of%20the%20medical%20condition"));
    EXPECT_EQ(alertMessage(), "Medical details saved");
    host->tapAlertButton("OK");
    EXPECT_EQ(field("Weight"), "sixty");
    // The single query is the one from showing the form, so the inputs keep what was typed instead
    // of being filled again.
    EXPECT_THAT(queriesTo("checkmedicaldetails.php"), SizeIs(1)) << "no new fetch after a save";
}

TEST_F(MedicalForm, aHiddenCategoryIsStillSent) {
    showForm();
    fillRequired();
    tapRadio("Smoker");
    pick("Smoker?", "1-10 Normal");
    // Going back to Non-Smoker hides the category but does not reset it, so 1-10 Normal is sent
    // along with Non-Smoker.
    tapRadio("Non-Smoker");
    EXPECT_FALSE(categoryShown());
    save();
    ASSERT_THAT(queriesTo("savemedical.php"), SizeIs(1));
    EXPECT_THAT(queriesTo("savemedical.php")[0],
                ::testing::HasSubstr("&smokerstatus=Non-Smoker&smoker=1-10%20Normal&"));
}

TEST_F(MedicalForm, requiredFieldsAndAnEmptyReply) {
    showForm();
    fillRequired();
    // One empty input is enough to stop the save before any request goes out and before the busy
    // indicator can stay on the screen.
    host->clear({.placeholder = "Weight"});
    save();
    EXPECT_EQ(alertMessage(), "All fields are required");
    EXPECT_FALSE(host->exists({.role = ui::Role::progressView}));
    host->tapAlertButton("OK");
    EXPECT_THAT(queriesTo("savemedical.php"), IsEmpty());

    host->type({.placeholder = "Weight"}, " ");
    // A reply without a record has no message to show, so the form falls back to a text of its
    // own.
    script("savemedical.php", "[]");
    save();
    EXPECT_THAT(queriesTo("savemedical.php"), SizeIs(1)) << "a blank counts as filled";
    EXPECT_EQ(alertMessage(), "Please click ok and try register again");
}

} // namespace
} // namespace nimbora
