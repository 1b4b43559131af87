/*
 * Checks that switching the root screen acts on the first connected scene, and does nothing when
 * that is not a window scene.
 */
#include "common/RootSwitch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"
#include "app/HomeView.hpp"
#include "foundation/Console.hpp"
#include "ui/Application.hpp"

namespace nimbora {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class RootSwitch : public testing::ScreenTest {};

struct Probe {
    ui::Node body() const { return ui::Text("probe"); }
};

TEST_F(RootSwitch, withoutAWindowSceneNothingIsBuilt) {
    // No host exists in this test, so it captures the console itself.
    foundation::ConsoleCapture console;
    showHomeRoot();
    showLoginRoot();
    EXPECT_THAT(console.lines(), ElementsAre());
    // Building the home screen opens the database, so a missing file shows that it was not built.
    EXPECT_FALSE(std::filesystem::exists(databaseFile()));
}

TEST_F(RootSwitch, onlyTheFirstSceneCounts) {
    struct PlainScene : ui::Scene {};
    auto plain = std::make_shared<PlainScene>();
    // Must come before show, so that the plain scene is connected ahead of the host's window
    // scene.
    ui::Application::shared().connect(plain);
    show(ui::view<Probe>());
    host->clearConsole();
    showHomeRoot();
    host->settle();
    EXPECT_THAT(host->console(), ElementsAre());
    EXPECT_TRUE(host->exists({.text = "probe"}));
    // With the plain scene gone, the host's scene is first and the same call takes effect.
    ui::Application::shared().disconnect(*plain);

    showHomeRoot();
    host->settle();
    EXPECT_FALSE(host->exists({.text = "probe"}));
    EXPECT_EQ(host->navigationBar().title, "Home");
    EXPECT_TRUE(host->window().isKeyAndVisible());
    EXPECT_THAT(host->console(), Contains("Users table created."));
}

} // namespace
} // namespace nimbora
