/*
 * Builds the profile screen as a scrolling column of cards and starts the loading behind two of
 * them. body() reads the stored user once and passes it through cards() to the header and
 * information cards, while the subscription and medical cards take their lines from the items held
 * by the two loaders. handleAppear() copies the stored user's id into the view's state and then
 * starts refreshSummaries(), which asks both loaders for their records. The screen's two alerts
 * show the same message text but have separate flags and separate OK actions.
 */
#include "profile/ProfileView.hpp"

#include "ProfileForm.hpp"
#include "common/LoadingView.hpp"
#include "profile/CardView.hpp"
#include "profile/GenderCode.hpp"
#include "profile/ProfileDetails.hpp"
#include "profile/ProfileMedicalView.hpp"
#include "profile/ProfileSubscriptionView.hpp"

namespace nimbora {
namespace {

// Takes the loaders as shared pointers by value, so the coroutine keeps both alive while it is
// suspended, even if the screen lets go of them.
runloop::Task<void> refreshSummaries(std::shared_ptr<ProfileSubscriptiontUrl> subscriptions,
                                     std::shared_ptr<ProfileMedicalUrl> medical) {
    // The fetches run one after the other: the medical one is not started until this one has
    // finished, and an exception here would skip it.
    co_await subscriptions->fetchSubscriptions();
    co_await medical->fetchMedical();
}

ui::Node card(std::function<ui::Node()> content) {
    return ui::view<CardView>(std::move(content));
}

ui::Node summaryLine(const std::string& text) {
    return ui::Text(text).font(ui::Font::system(15)).foregroundColor(ui::Color::black());
}

// A card's summary: its bold title over its lines, across the card's width.
ui::Node summaryStack(const std::string& title, std::vector<ui::Node> lines) {
    // `lines` is this function's own copy, so putting the title in front leaves the caller's
    // vector unchanged and a repeated call does not add a second title.
    lines.insert(
        lines.begin(),
        ui::Text(title).font(ui::Font::system(15, ui::FontWeight::bold)).foregroundColor(ui::Color::black()));
    // The frame comes after both paddings, so the stretched width includes them; its leading
    // alignment keeps short lines at the left edge instead of centred.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading}, std::move(lines))
        .padding()
        .foregroundColor(ui::Color::black())
        .padding(ui::Edge::horizontal, 16)
        .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
}

} // namespace

// Each call gives a new loader that shares no state with earlier ones; the same holds for
// makeMedicalLoader().
std::shared_ptr<ProfileSubscriptiontUrl> ProfileView::makeSubscriptionLoader() {
    return std::make_shared<ProfileSubscriptiontUrl>();
}

std::shared_ptr<ProfileMedicalUrl> ProfileView::makeMedicalLoader() {
    return std::make_shared<ProfileMedicalUrl>();
}

ui::Node ProfileView::body() const {
    // The appear and alert handlers run after body() has returned, so they capture this copy of
    // the view rather than `this`.
    const ProfileView self = *this;
    const ui::Node screen =
        ui::ScrollView({.showsIndicators = true},
                       ui::VStack({.spacing = 10}, {cards(profileform::storedUser(*loginProfileTable))})
                           .padding(15)
                           .padding(ui::Edge::bottom, 40))
            .background(profileform::clouds())
            .onAppear([self] { self.handleAppear(); });
    // Two alerts are needed because their OK buttons differ: the first runs clearFeedback(), the
    // second finishLogout(). Both read alertMessage, so whoever raises a flag must have set the
    // text for that alert.
    return withLoadingOverlay(screen, *isLoading)
        .alert("Notification", showingAlert.binding(), {{"OK", [self] { self.clearFeedback(); }}},
               *alertMessage)
        .alert("Notification", showingAlert1.binding(), {{"OK", [self] { self.finishLogout(); }}},
               *alertMessage);
}

void ProfileView::handleAppear() const {
    // With no stored user, useriddata keeps its earlier value and the fetches below still start.
    if (std::optional<User> user = profileform::storedUser(*loginProfileTable)) {
        useriddata = user->userid;
    }
    // This method is no coroutine and cannot await the task, so it hands it to the run loop. The
    // id is written first, so it is in place before either fetch begins.
    runloop::spawn(refreshSummaries(profileSub.get(), profileMed.get()));
}

// Both user cards get the same optional, so the name and the details come from a single read of
// the table.
ui::Node ProfileView::cards(const std::optional<User>& user) const {
    return ui::Group({headerCard(user), profileInformationCard(user), subscriptionCard(), medicalCard(),
                      feedbackCard(), logoutCard()});
}

ui::Node ProfileView::headerCard(const std::optional<User>& user) const {
    const std::string name = user ? user->fullname : "";
    const bool stored = user.has_value();
    // The text node is built even when `stored` is false, which is why `name` falls back to an
    // empty string instead of reading the absent user.
    return card([name, stored] {
        return ui::VStack({.spacing = 10},
                          {
                              ui::Image("user")
                                  .resizable()
                                  .scaledToFill()
                                  .frame({.width = 100, .height = 100})
                                  .clipShape(ui::Shape::circle()),
                              ui::when(stored, ui::Text(name)
                                                   .font(ui::Font::system(20, ui::FontWeight::bold))
                                                   .foregroundColor(ui::Color::black())),
                          })
            .padding()
            .foregroundColor(ui::Color::black())
            .frame({.maxWidth = ui::infinity});
    });
}

ui::Node ProfileView::profileInformationCard(const std::optional<User>& user) const {
    std::vector<ui::Node> lines;
    // Without a stored user the card keeps its title and its link but has no lines under it.
    if (user) {
        lines = {summaryLine("Email : " + user->emailaddress),
                 summaryLine("Gender : " + genderName(user->gender)),
                 summaryLine("Date Of Birth: " + user->dateofbirth)};
    }
    return card([lines] {
        return ui::NavigationLink(ui::view<ProfileDetails>(), summaryStack("My Profile Information", lines));
    });
}

ui::Node ProfileView::subscriptionCard() const {
    const std::vector<ProfileSubModel>& items = profileSub->items.get();
    std::vector<ui::Node> lines;
    // An empty list looks the same before a fetch and after one that brought no records; in both
    // cases the card shows one set of lines from the view's own s_type, s_category and s_status.
    if (items.empty()) {
        lines = {summaryLine("Type: " + *s_type), summaryLine("Category: " + *s_category),
                 summaryLine("Subscription Status: " + *s_status)};
    } else {
        // One ForEach entry stands for all records, each identified by its id: two subscriptions
        // give two groups of three lines, six in all, under one title. The Category line shows the
        // record's `package` field.
        lines = {ui::ForEach(
            items, [](const ProfileSubModel& s) { return s.id; },
            [](const ProfileSubModel& s) {
                return ui::Group({summaryLine("Type: " + s.type), summaryLine("Category: " + s.package),
                                  summaryLine("Subscription Status: " + s.status)});
            })};
    }
    return card([lines] {
        return ui::NavigationLink(ui::view<ProfileSubscriptionView>(), summaryStack("Subscription", lines));
    });
}

ui::Node ProfileView::medicalCard() const {
    const std::vector<ProfileMedModel>& items = profileMed->items.get();
    std::vector<ui::Node> lines;
    // Unlike the subscription card, the placeholders here are fixed texts, not view state.
    if (items.empty()) {
        lines = {summaryLine("Have a condition: Not Provided"), summaryLine("Condition: Not Provided")};
    } else {
        lines = {ui::ForEach(
            items, [](const ProfileMedModel& m) { return m.id; },
            [](const ProfileMedModel& m) {
                return ui::Group({summaryLine("Have a condition: " + m.conditionstatus),
                                  summaryLine("Condition: " + m.conditionname)});
            })};
    }
    return card([lines] {
        return ui::NavigationLink(ui::view<ProfileMedicalView>(), summaryStack("Medical Condition", lines));
    });
}

} // namespace nimbora
