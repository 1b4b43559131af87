#include "accounts/LoginView.hpp"
#include "airquality/MainView.hpp"
#include "airquality/ScaleView.hpp"
#include "airquality/SearchLocationView.hpp"
#include "airquality/TipsView.hpp"
#include "app/HomeView.hpp"
#include "profile/NotificationView.hpp"
#include "profile/ProfileView.hpp"

namespace nimbora {
namespace {

// The screens that the dashboard, map, tips, scale, profile and notification areas provide.
ui::Node dashboard() { return ui::view<MainView>(std::make_shared<SQliteLogin>()); }
ui::Node profile() { return ui::view<ProfileView>(); }
ui::Node notifications() { return ui::view<NotificationView>(); }
ui::Node placeSearch() { return ui::view<SearchLocationView>(); }
ui::Node healthTips() { return ui::view<TipsView>(); }
ui::Node aqiScale() { return ui::view<ScaleView>(std::make_shared<SQliteLogin>()); }

} // namespace

ui::Node HomeView::destinationView() const {
    const std::string key = selectedMenuItem->value_or(*selectedBottomTab);
    const bool loggedOut = *user_name == loggedOutName;
    // A gated screen is only made for a logged-in user.
    auto gated = [loggedOut](ui::Node (*screen)()) { return loggedOut ? ui::view<LoginView>() : screen(); };
    ui::Node content;
    if (key == "Profile") {
        content = gated(profile);
    } else if (key == "Notification") {
        content = gated(notifications);
    } else if (key == "Map") {
        content = gated(placeSearch);
    } else if (key == "Health Tips") {
        content = gated(healthTips);
    } else if (key == "AQI Scale") {
        content = gated(aqiScale);
    } else if (key == "Home") {
        content = dashboard();
    }
    // Each key is a screen of its own: switching keys never carries one screen's state to the next.
    return content.withKey(key);
}

} // namespace nimbora
