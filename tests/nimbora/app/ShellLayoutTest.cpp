/*
 * Checks the laid-out frames of the shell with its side menu open: the menu's place and width, and
 * the tab bar's reach and shares.
 */
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"
#include "app/HomeView.hpp"
#include "ui/layout/Renderer.hpp"

namespace nimbora {
namespace {

class ShellLayout : public testing::ScreenTest {};

TEST_F(ShellLayout, menuSlidesInAtItsFixedWidthAndTheTabBarReachesTheBottomEdge) {
    show(ui::view<HomeView>());
    ui::Renderer renderer(host->runtime());
    host->tap(ui::Found(*host->navigationBar().leading.at(0)));
    // Finishes the slide before layout, so the frames show the menu at rest and not partway in.
    renderer.finishAnimations();
    renderer.layout();

    const ui::Rect menu = host->find({.identifier = "SideMenu"}).frame();
    EXPECT_NEAR(menu.minX(), 0, 1e-9);
    EXPECT_NEAR(menu.size.width, 220, 1e-9);
    EXPECT_NEAR(menu.minY(), 0, 1e-9); // into the top safe area

    const ui::Rect bar = host->find({.identifier = "BottomTabBar"}).frame();
    // The bar's lower edge is at 852 and its width is 393, so it leaves no gap below.
    EXPECT_NEAR(bar.maxY(), 852, 1e-9);
    EXPECT_NEAR(bar.size.width, 393, 1e-9);
    // The five tab labels take equal shares of the row.
    const ui::Found tabBar = host->find({.identifier = "BottomTabBar"});
    const double tipsWidth = host->find(tabBar, {.role = ui::Role::button, .text = "Health Tips"}).frame().size.width;
    const double mapWidth = host->find(tabBar, {.role = ui::Role::button, .text = "Map"}).frame().size.width;
    // The captions differ in length, so equal widths mean that the row is divided evenly and not
    // by text size.
    EXPECT_DOUBLE_EQ(tipsWidth, mapWidth);
    EXPECT_GT(mapWidth, 60);
}

} // namespace
} // namespace nimbora
