/*
 * Checks the layout, hit testing and painting of two overlays placed inside a fixed window: an
 * alert card and a calendar popover. Layout and taps are tested without drawing, by asking the
 * object for its frames and passing points back to its hit test; colours are read from a surface
 * the alert was drawn on. The popover takes its days and limits from a calendar built first.
 */
#include "ui/AlertCard.hpp"
#include "ui/CalendarPopover.hpp"
#include "ui/draw/Surface.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using ui::Point;

constexpr ui::Size window{393, 852};

Point centreOf(const ui::Rect& r) {
    return r.center();
}

TEST(AlertCard, TwoShortButtonsSitSideBySideAndLongOnesStack) {
    ui::AlertCard alert("Notification", "Email address not added", {{"Cancel", true}, {"OK"}}, window);
    ASSERT_EQ(alert.buttonFrames().size(), 2u);
    // Equal y means one row; further down, a greater y for the second button means a column with
    // the first on top.
    EXPECT_EQ(alert.buttonFrames()[0].origin.y, alert.buttonFrames()[1].origin.y);
    EXPECT_EQ(alert.buttonAt(centreOf(alert.buttonFrames()[1])), 1u);
    EXPECT_EQ(alert.buttonAt({alert.box().origin.x + 5, alert.box().origin.y + 5}),
              std::nullopt); // the title area
    EXPECT_NEAR(centreOf(alert.box()).x, window.width / 2, 0.5);

    ui::AlertCard prompt("Allow \u201cNimbora\u201d to use your location?", "",
                         {{"Allow While Using App"}, {"Don't Allow"}}, window);
    ASSERT_EQ(prompt.buttonFrames().size(), 2u);
    EXPECT_GT(prompt.buttonFrames()[1].origin.y, prompt.buttonFrames()[0].origin.y);
    EXPECT_EQ(prompt.buttonAt(centreOf(prompt.buttonFrames()[0])), 0u);
}

TEST(AlertCard, DimsTheWindowAndDrawsALightCard) {
    ui::draw::Surface surface(window, 2);
    surface.clear(ui::draw::colors::white);
    ui::draw::Canvas canvas(surface);
    ui::AlertCard alert("Notification", "", {{"OK"}}, window);
    alert.draw(canvas);
    auto backdrop = surface.colorAt({10, 10});
    EXPECT_NEAR(backdrop.r, 0.8, 0.02); // white under black at 0.2
    auto card = surface.colorAt({alert.box().origin.x + 8, alert.box().center().y});
    EXPECT_GT(card.r, 0.9);
    // Half a unit inside the box's corner the rounded outline has not begun, so the backdrop
    // should show.
    auto corner = surface.colorAt({alert.box().origin.x + 0.5, alert.box().origin.y + 0.5});
    EXPECT_NEAR(corner.r, backdrop.r, 0.05); // rounded off
}

TEST(AlertCard, WhatItCoversDoesNotShowThrough) {
    ui::AlertCard alert("Notification", "", {{"OK"}}, window);
    // Paints the same alert on a new surface per background, so the two samples can differ only by
    // what lies beneath.
    auto cardColourOver = [&](ui::draw::Rgba under) {
        ui::draw::Surface surface(window, 2);
        surface.clear(under);
        ui::draw::Canvas canvas(surface);
        alert.draw(canvas);
        return surface.colorAt({alert.box().origin.x + 8, alert.box().center().y});
    };
    auto overWhite = cardColourOver(ui::draw::colors::white), overBlack = cardColourOver(ui::draw::colors::black);
    // Compared exactly: even slight translucency would let white and black backgrounds pull the
    // channels apart.
    EXPECT_EQ(overWhite.r, overBlack.r);
    EXPECT_EQ(overWhite.g, overBlack.g);
    EXPECT_EQ(overWhite.b, overBlack.b);
}

ui::DatePickerCalendar::Date utc(int y, unsigned m, unsigned d, int h = 12) {
    return sys_days(year_month_day(year(y), month(m), day(d))) + hours(h);
}

TEST(CalendarPopover, TapsChooseEnabledDaysAndNavigate) {
    // March 2001 starts on a Thursday; the latest day is the 10th.
    ui::DatePickerCalendar calendar(utc(2001, 3, 5), utc(2001, 3, 10), "en_US", "UTC");
    ui::CalendarPopover popover(calendar, {{20, 200}, {353, 40}}, window);
    EXPECT_GE(popover.box().origin.y, 240); // below the picker
    auto box = popover.box();
    // Row 0, column 4 (Thursday) is the 1st; row 1, column 5 the 9th; row 1, column 6 the 10th.
    auto at = [&](int row, int column) {
        // Centre of a 44 by 40 cell, the grid starting 12 in and 44 + 22 = 66 down. For row 1,
        // column 6 that is 298 across and 126 down from the box's corner.
        return Point{box.origin.x + 12 + 44 * column + 22, box.origin.y + 44 + 22 + 40 * row + 20};
    };
    auto hit = popover.hitAt(at(0, 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->action, ui::CalendarPopover::Action::day);
    EXPECT_EQ(hit->day, 1);
    EXPECT_EQ(popover.hitAt(at(1, 6))->day, 10);
    EXPECT_FALSE(popover.hitAt(at(2, 0))); // the 11th is after the latest day
    EXPECT_FALSE(popover.hitAt(at(0, 0))); // an empty cell before the 1st
    // The header's buttons, right-aligned: previous year, previous month, next month, next year.
    auto header = [&](int fromRight) {
        // Counts from 1 at the right edge: button 1 is centred 12 + 22 = 34 in from it, button 4
        // at 166.
        return Point{box.maxX() - 12 - 44 * fromRight + 22, box.origin.y + 22};
    };
    EXPECT_EQ(popover.hitAt(header(4))->action, ui::CalendarPopover::Action::previousYear);
    EXPECT_EQ(popover.hitAt(header(3))->action, ui::CalendarPopover::Action::previousMonth);
    EXPECT_FALSE(popover.hitAt(header(2))); // no next month after the latest one
    EXPECT_EQ(popover.hitAt(header(1))->action, ui::CalendarPopover::Action::nextYear);
}

TEST(CalendarPopover, OpensAboveAPickerNearTheBottom) {
    ui::DatePickerCalendar calendar(utc(2001, 3, 5), std::nullopt, "en_US", "UTC");
    ui::CalendarPopover popover(calendar, {{20, 760}, {353, 40}}, window);
    // Only 852 - 800 = 52 remains under the picker, so the box must end at or above the picker's
    // top at 760.
    EXPECT_LE(popover.box().maxY(), 760);
}

} // namespace
