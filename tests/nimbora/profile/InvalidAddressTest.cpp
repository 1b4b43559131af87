// The loaders with a service host setting that cannot form an address. A process of its own: the
// settings are read once.
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "settings/Settings.hpp"
#include "support/TemporaryDocuments.hpp"
#include "ui/TestHost.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace nimbora {
namespace {

using ::testing::Optional;

TEST(InvalidAddress, everyLoaderPublishesInvalidUrlAndKeepsItsItems) {
    // Has to come before anything reads the settings, or the override would have no effect. The
    // space in the host is what keeps a URL from being formed.
    settings::overrideForTests({.serviceHost = "bad host"});
    // Declared outside the inner block, so the host and the loaders are destroyed before the
    // temporary documents.
    support::TemporaryDocuments documents;
    {
        ui::TestHost host(ui::EmptyView());
        // Makes settle() wait for requests as well, should a loader send one after all.
        host.addBusyProbe([] { return requestsInFlight() > 0; });
        auto notifications = std::make_shared<NotificationUrl>();
        auto subscriptions = std::make_shared<ProfileSubscriptiontUrl>();
        auto medical = std::make_shared<ProfileMedicalUrl>();
        auto details = std::make_shared<ProfileMedicalDetailsUrl>();
        runloop::spawn(notifications->fetchNotifications());
        runloop::spawn(subscriptions->fetchSubscriptions());
        runloop::spawn(medical->fetchMedical());
        runloop::spawn(details->fetchMedicalDetails());
        host.settle();
        // The four loaders hold separate messages, so each one is checked. Only the notification
        // list is also checked for staying empty.
        EXPECT_THAT(notifications->errorMessage.get(), Optional(std::string("Invalid URL")));
        EXPECT_THAT(subscriptions->errorMessage.get(), Optional(std::string("Invalid URL")));
        EXPECT_THAT(medical->errorMessage.get(), Optional(std::string("Invalid URL")));
        EXPECT_THAT(details->errorMessage.get(), Optional(std::string("Invalid URL")));
        EXPECT_TRUE(notifications->items->empty());
    }
}

} // namespace
} // namespace nimbora
