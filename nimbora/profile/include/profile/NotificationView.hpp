#pragma once

#include "profile/ProfileLoaders.hpp"
#include "service/Models.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <memory>

namespace nimbora {

// The user's notifications as cards on the clouds picture, fetched anew each time the screen
// appears. The cards are buttons without an action; nothing is marked as read.
struct NotificationView {
    std::shared_ptr<SQliteLogin> loginProfileTable = std::make_shared<SQliteLogin>();
    ui::StateObject<NotificationUrl> cateFetcher{makeFetcher};
    ui::State<bool> isLoading{false};

    static std::shared_ptr<NotificationUrl> makeFetcher();

    ui::Node body() const;
    void loadOnAppear() const;

    static ui::Node notificationCard(const NotificationModel& notification);

private:
    ui::Node listContent() const;
};

} // namespace nimbora
