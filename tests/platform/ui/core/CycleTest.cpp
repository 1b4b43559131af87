// The update cycle: appear, disappear and change actions, and animated writes.
#include <ui/TestHost.hpp>
#include <ui/View.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// Setting second to true removes a and b and inserts c and d in one step, while first stays, so
// the log shows how removals and insertions are ordered.
struct Lifecycle {
    Log log;
    ui::State<bool> second{false};
    ui::Node body() const {
        // Builds an action that appends s; it copies the shared log pointer, so it stays valid
        // after body() has returned.
        auto note = [log = log](std::string s) { return [log, s] { log->push_back(s); }; };
        return ui::VStack({
                   ui::Text("first").onAppear(note("appear first")).onDisappear(note("disappear first")),
                   ui::when(!*second, ui::Text("a").onAppear(note("appear a")).onDisappear(note("disappear a"))),
                   ui::when(!*second, ui::Text("b").onDisappear(note("disappear b"))),
                   ui::when(*second, ui::Text("c").onAppear(note("appear c"))),
                   ui::when(*second, ui::Text("d").onAppear(note("appear d"))),
                   ui::Button("Swap", [s = second] { s = true; }),
               })
            .onAppear(note("appear stack"));
    }
};

TEST(Cycle, AppearAndDisappearActionsRunInTreeOrderDisappearFirst) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Lifecycle>(log));
    // The parent comes before its children, and b is silent because it has no appear action.
    EXPECT_EQ(*log, (std::vector<std::string>{"appear stack", "appear first", "appear a"}));

    log->clear();
    host.tap({.text = "Swap"});
    EXPECT_EQ(*log, (std::vector<std::string>{"disappear a", "disappear b", "appear c", "appear d"}));
}

// text drives a two-link chain: its change action logs the new value and raises count, whose own
// change action logs in turn. The buttons write an equal value, several values in a row, and a
// detour that ends where it began.
struct Watch {
    Log log;
    ui::State<std::string> text{"x"};
    ui::State<int> count{0};
    ui::Node body() const {
        return ui::VStack({
                   ui::Button("Same", [t = text] { t = "x"; }),
                   ui::Button("Many", [t = text] {
                       t = "y";
                       t = "z";
                       t = "w";
                   }),
                   ui::Button("Back and forth", [t = text] {
                       t = "q";
                       // Reads back the q written one line up and so ends on w; a stale read would
                       // end on q and count as a change.
                       t = *t == "q" ? std::string("w") : std::string("q");
                   }),
               })
            .onChange(*text, [log = log, count = count](const std::string& v) {
                log->push_back("text " + v);
                count = *count + 1; // starts the next link of the chain
            })
            .onChange(*count, [log = log](int n) { log->push_back("count " + std::to_string(n)); });
    }
};

// The order of taps matters: Many leaves w as the recorded value, and Back and forth has to return
// to exactly that.
TEST(Cycle, ChangeActionsRunOnlyForADifferentValueOnceAfterTheStep) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Watch>(log));
    EXPECT_TRUE(log->empty()) << "installing records the value without running the action";

    host.tap({.text = "Same"});
    EXPECT_TRUE(log->empty()) << "an equal value runs nothing";

    host.tap({.text = "Many"});
    EXPECT_EQ(*log, (std::vector<std::string>{"text w", "count 1"}))
        << "one run with the last value, then the chained change";

    log->clear();
    host.tap({.text = "Back and forth"});
    EXPECT_TRUE(log->empty()) << "writes that end on the recorded value are no change";
}

struct Provider : ui::ObservableObject {
    ui::Published<int> position{this, 7};
};

struct PositionWatcher {
    Log log;
    std::shared_ptr<Provider> external;
    ui::StateObject<Provider> provider;
    // The factory returns the very object passed in, so the test can publish through its own
    // pointer and the view sees it.
    PositionWatcher(Log l, std::shared_ptr<Provider> p)
        : log(std::move(l)), external(p), provider([p] { return p; }) {}
    ui::Node body() const {
        // Watches one field in two ways: passing the Published itself reacts even when an equal
        // value is set, while passing get() compares values.
        return ui::Text("where")
            .onChange(provider->position, [log = log](int p) { log->push_back("every " + std::to_string(p)); })
            .onChange(provider->position.get(), [log = log](int p) { log->push_back("value " + std::to_string(p)); });
    }
};

TEST(Cycle, EveryPublishedSetCountsAsAChangeOfThePublishedField) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto provider = std::make_shared<Provider>();
    ui::TestHost host(ui::view<PositionWatcher>(log, provider));
    host.runtime().perform([&] { provider->position = 7; });
    EXPECT_EQ(*log, (std::vector<std::string>{"every 7"})) << "the same position published again is a change";
    log->clear();
    // Both sets fall in one perform() step, so each action runs once with the final 9, and 8 is
    // not reported.
    host.runtime().perform([&] {
        provider->position = 8;
        provider->position = 9;
    });
    EXPECT_EQ(*log, (std::vector<std::string>{"every 9", "value 9"}));
}

// The animation is tied to the watched angle: a tap takes it from 0 to 90, and that change marks
// the update with easeInOut although the write itself names no animation.
struct Animated {
    ui::State<double> angle{0};
    ui::Node body() const {
        return ui::VStack({
            ui::Text("dot").rotationEffect(ui::Angle::degrees(*angle)).animation(ui::Animation::easeInOut(), *angle),
            ui::Button("Turn", [a = angle] { a = *a + 90; }),
        });
    }
};

// Here the write decides: inside withAnimation() with no animation given it gets the standard one,
// outside it none.
struct Plain {
    ui::State<bool> open{false};
    ui::Node body() const {
        return ui::VStack({
            ui::Button("Animated", [o = open] { ui::withAnimation([&] { o = !*o; }); }),
            ui::Button("Instant", [o = open] { o = !*o; }),
        });
    }
};

TEST(Cycle, AnimatedWritesAndWatchedValuesMarkTheUpdate) {
    ui::TestHost animated(ui::view<Animated>());
    animated.tap({.text = "Turn"});
    EXPECT_EQ(animated.runtime().lastAnimation(), ui::Animation::easeInOut());

    ui::TestHost plain(ui::view<Plain>());
    plain.tap({.text = "Animated"});
    EXPECT_EQ(plain.runtime().lastAnimation(), ui::Animation::standard());
    // Tapped after the animated write to show that its mark does not carry over to the next
    // update.
    plain.tap({.text = "Instant"});
    EXPECT_FALSE(plain.runtime().lastAnimation().has_value());
}

} // namespace
