/*
 * Checks how pointer positions turn into presses, taps and drags. A call to down, move, up or
 * cancel answers with the list of events it caused, and the gestures object remembers the press
 * between calls. The tests check the length of a list before they read its events with as().
 */
#include "ui/PointerGestures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Reads an event as the given type. A wrong type is first recorded as a failure, then std::get
// throws. The reference points into the event, so the list that holds it must stay alive.
template <class T>
const T& as(const InputEvent& event) {
    EXPECT_TRUE(std::holds_alternative<T>(event));
    return std::get<T>(event);
}

TEST(PointerGestures, SmallMovementStillTapsWherePressed) {
    PointerGestures gestures;
    auto down = gestures.down(100, 200);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(as<PressBegan>(down[0]).x, 100);
    EXPECT_TRUE(gestures.move(106, 206).empty()); // within the slop
    auto up = gestures.up(106, 206);
    ASSERT_EQ(up.size(), 1u);
    // The tap is at the pressed point, 200, not at the release point, 206.
    EXPECT_EQ(as<Tap>(up[0]).y, 200);
    EXPECT_FALSE(gestures.pressed());
}

TEST(PointerGestures, MovingPastTheSlopCancelsThePressAndDrags) {
    PointerGestures gestures;
    gestures.down(100, 200);
    auto first = gestures.move(100, 230);
    ASSERT_EQ(first.size(), 2u);
    as<PressCancelled>(first[0]);
    // dy is the step since the position before: 230 - 200 = 30 here, then 202 - 230 = -28 on the
    // way back.
    EXPECT_EQ(as<Drag>(first[1]).dy, 30);
    // Coming back near the start does not make it a tap again.
    auto back = gestures.move(100, 202);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(as<Drag>(back[0]).dy, -28);
    auto up = gestures.up(100, 202);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(as<Drag>(up[0]).phase, Drag::Phase::ended);
    EXPECT_EQ(as<Drag>(up[0]).startY, 200);
}

TEST(PointerGestures, AFastFlickWithoutMoveEventsIsADrag) {
    PointerGestures gestures;
    gestures.down(10, 10);
    auto up = gestures.up(10, 80);
    // The release itself is 70 away from the press, so this one call has to cancel the press and
    // report the drag.
    ASSERT_EQ(up.size(), 2u);
    as<PressCancelled>(up[0]);
    EXPECT_EQ(as<Drag>(up[1]).dy, 70);
}

TEST(PointerGestures, EventsWithoutAPressAndCancels) {
    PointerGestures gestures;
    EXPECT_TRUE(gestures.move(1, 1).empty());
    EXPECT_TRUE(gestures.up(1, 1).empty());
    EXPECT_TRUE(gestures.cancel().empty());
    gestures.down(5, 5);
    auto cancelled = gestures.cancel();
    ASSERT_EQ(cancelled.size(), 1u);
    as<PressCancelled>(cancelled[0]);
    EXPECT_TRUE(gestures.up(5, 5).empty()); // no tap after a cancel
    gestures.down(5, 5);
    gestures.move(5, 50);
    // A cancel during a drag ends the drag. The press was already cancelled when the drag began,
    // so it is not reported again.
    auto ended = gestures.cancel();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(as<Drag>(ended[0]).phase, Drag::Phase::ended);
}

} // namespace
