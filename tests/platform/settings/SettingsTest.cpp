/*
 * Checks that a test override changes the fields it sets and leaves the history base alone, and
 * that this base starts with https.
 */
#include "settings/Settings.hpp"

#include <gtest/gtest.h>

TEST(Settings, OverrideReplacesOnlyTheGivenValues) {
    const std::string historyBefore = settings::historyBase();
    settings::overrideForTests({.serviceHost = "127.0.0.1:4443", .extraCaFile = "/tmp/ca.pem"});
    EXPECT_EQ(settings::serviceHost(), "127.0.0.1:4443");
    EXPECT_EQ(settings::extraCaFile(), "/tmp/ca.pem");
    EXPECT_EQ(settings::historyBase(), historyBefore);
}

TEST(Settings, HistoryBaseDefaultsToHttps) {
    // Searching from position 0 can match there and nowhere later, so this tests the prefix.
    EXPECT_EQ(settings::historyBase().rfind("https://", 0), 0u);
}
