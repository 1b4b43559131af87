// Alerts, sheets, navigation and the window's replaceable root.
#include <ui/TestHost.hpp>
#include <ui/View.hpp>

#include <gtest/gtest.h>
#include <runloop/Queues.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// The OK action reads the flag when it runs, not when the alert is described. The logged word
// therefore tells whether the flag was already lowered at that moment. Cancel has an empty action.
struct Notice {
    Log log;
    ui::State<bool> showing{false};
    ui::Node body() const {
        return ui::Button("Send", [showing = showing] { showing = true; })
            .alert("Notification", showing.binding(),
                   {{"OK", [log = log, showing = showing] { log->push_back(std::string("OK sees flag ") + (*showing ? "up" : "down")); }},
                    {"Cancel", {}, ui::AlertButtonRole::cancel}},
                   "Saved");
    }
};

TEST(Presentation, AnAlertButtonLowersTheFlagBeforeItsActionRuns) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Notice>(log));
    EXPECT_FALSE(host.alert());
    host.tap({.text = "Send"});
    // This must be an ASSERT, since the next lines dereference the alert and would have nothing to
    // read if it were missing.
    ASSERT_TRUE(host.alert());
    EXPECT_EQ(host.alert()->title, "Notification");
    EXPECT_EQ(host.alert()->message, "Saved");
    EXPECT_EQ(host.alert()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_THROW(host.tap({.text = "Send"}), ui::TestHostError) << "the alert blocks the screen under it";

    // Tapping OK must write false to the binding first and call the action second. The opposite
    // order would log "up".
    host.tapAlertButton("OK");
    EXPECT_EQ(*log, (std::vector<std::string>{"OK sees flag down"}));
    EXPECT_FALSE(host.alert());
}

// Both values belong to the view that opens the sheet. Picker only writes through the bindings:
// one to hand back the choice, the other to close itself.
struct Picker {
    ui::Binding<std::string> choice;
    ui::Binding<bool> presented;
    ui::Node body() const {
        // The dismiss action is fetched while body() is being evaluated and captured by value, so
        // the Male button can close the sheet without touching `presented` itself. Female and
        // Close lower the flag directly instead.
        auto close = ui::dismissAction();
        return ui::NavigationView(
            ui::VStack({
                ui::Button("Female", [c = choice, p = presented] { c = "Female"; p = false; }),
                ui::Button("Male", [c = choice, close] { c = "Male"; close(); }),
            })
                .navigationTitle("Gender")
                .toolbar({{ui::ToolbarPlacement::trailing, ui::Button("Close", [p = presented] { p = false; })}}));
    }
};

// `picking` drives the sheet and `gender` holds the result, so the choice outlives the sheet. The
// text above the button shows it once the sheet is gone.
struct Opener {
    Log log;
    ui::State<std::string> gender{"Select Gender"};
    ui::State<bool> picking{false};
    ui::Node body() const {
        // The log entry "opener gone" would betray a screen that counts as disappeared when a
        // sheet covers it. The test's expected log has no such entry.
        return ui::VStack({
                   ui::Text(*gender),
                   ui::Button("Open", [p = picking] { p = true; })
                       .sheet(picking.binding(), ui::view<Picker>(gender.binding(), picking.binding()),
                              [log = log] { log->push_back("dismissed"); }),
               })
            .onDisappear([log = log] { log->push_back("opener gone"); });
    }
};

// The three ways of closing are tried in turn on one host, each starting with a tap on "Open".
// That tap works again only because the previous close really uncovered the screen.
TEST(Presentation, SheetsCloseByTheirOwnButtonsOrByTheDismissGesture) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Opener>(log));
    EXPECT_FALSE(host.sheet());
    // With no sheet up, the gesture is an error and not a silent no-op, so a test cannot pass by
    // dismissing nothing.
    EXPECT_THROW(host.dismissSheet(), ui::TestHostError);

    host.tap({.text = "Open"});
    ASSERT_TRUE(host.sheet());
    EXPECT_EQ(host.navigationBar().title, "Gender");
    EXPECT_FALSE(host.exists({.text = "Open"})) << "queries look at the sheet on top";
    host.tap({.text = "Female"});
    EXPECT_FALSE(host.sheet());
    EXPECT_TRUE(host.exists({.text = "Female"}));

    host.tap({.text = "Open"});
    host.tap({.text = "Male"});
    EXPECT_FALSE(host.sheet()) << "the environment's dismiss action lowers the flag";
    EXPECT_TRUE(host.exists({.text = "Male"}));

    host.tap({.text = "Open"});
    host.dismissSheet();
    EXPECT_FALSE(host.sheet());
    EXPECT_TRUE(host.exists({.text = "Male"})) << "the gesture leaves the value";
    EXPECT_EQ(*log, (std::vector<std::string>{"dismissed", "dismissed"}));

    host.tap({.text = "Open"});
    host.tap({.text = "Close"});
    EXPECT_FALSE(host.sheet()) << "a toolbar button of the sheet lowers the flag";
}

// The title is set on the screen itself, and the bar picks it up once the screen is on top of the
// stack.
struct Detail {
    Log log;
    ui::Node body() const {
        return ui::Text("Detail")
            .navigationTitle("Detail")
            .onAppear([log = log] { log->push_back("detail appears"); })
            .onDisappear([log = log] { log->push_back("detail disappears"); });
    }
};

struct Master {
    Log log;
    ui::Node body() const {
        // Title, display mode and toolbar hang on the content inside the NavigationView, so they
        // belong to this one screen. That is why the leading items are gone while Detail is on
        // top.
        return ui::NavigationView(
            ui::VStack({ui::NavigationLink(ui::view<Detail>(log), ui::Text("Open detail"))})
                .navigationTitle("Home")
                .navigationBarTitleDisplayMode(ui::TitleDisplay::inlineTitle)
                .toolbar({{ui::ToolbarPlacement::leading, ui::SystemImage("line.horizontal.3")},
                          {ui::ToolbarPlacement::trailing, ui::SystemImage("person.crop.circle.fill")}})
                .onAppear([log = log] { log->push_back("home appears"); })
                .onDisappear([log = log] { log->push_back("home disappears"); }));
    }
};

// The log fixes the order of the callbacks: on a push the covered screen disappears before the new
// one appears, and on a pop the top one disappears before the one below appears again.
TEST(Presentation, ALinkPushesAndBackPopsAndTheScreenUnderneathAppearsAgain) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Master>(log));
    auto bar = host.navigationBar();
    EXPECT_EQ(bar.title, "Home");
    EXPECT_EQ(bar.displayMode, ui::TitleDisplay::inlineTitle);
    // The sizes are asserted before indexing, because reading element 0 of an empty list would be
    // undefined.
    ASSERT_EQ(bar.leading.size(), 1u);
    EXPECT_EQ(bar.leading[0]->props<ui::ImageProps>().name, "line.horizontal.3");
    ASSERT_EQ(bar.trailing.size(), 1u);
    EXPECT_FALSE(bar.showsBackButton);
    // The stack holds only its root here, so there is nothing to pop and going back has to throw.
    EXPECT_THROW(host.goBack(), ui::TestHostError);

    host.tap({.text = "Open detail"});
    EXPECT_EQ(host.navigationStack().size(), 2u);
    EXPECT_EQ(host.navigationBar().title, "Detail");
    EXPECT_TRUE(host.navigationBar().showsBackButton);
    EXPECT_TRUE(host.navigationBar().leading.empty());
    EXPECT_FALSE(host.exists({.text = "Open detail"})) << "the covered screen is not reachable";

    host.goBack();
    EXPECT_EQ(host.navigationStack().size(), 1u);
    EXPECT_EQ(host.navigationBar().title, "Home");
    EXPECT_EQ(*log, (std::vector<std::string>{"home appears", "home disappears", "detail appears",
                                              "detail disappears", "home appears"}));
}

// A value that says when it goes, like a screen's user store closing its connection.
struct Store {
    // The shared pointer keeps the vector alive for the destructor, which still writes to it when
    // the old tree is torn down.
    Log log;
    std::string name;
    ~Store() { log->push_back(name + " closed"); }
};

struct Screen {
    Log log;
    std::string name;
    // The Store is shared, so copies of a Screen refer to one Store, and "closed" is logged once,
    // when the last copy goes.
    std::shared_ptr<Store> store;
    // Members are initialised in declaration order: log, name, then store. The Store is built from
    // the members and not from `l` and `n`, which have been moved from by then, so `store` has to
    // stay declared last.
    Screen(Log l, std::string n)
        : log(std::move(l)), name(std::move(n)), store(new Store{log, name}) {
        log->push_back(name + " built");
    }
    ui::Node body() const {
        // The handler captures the log by value and nothing of the Screen, so it can finish even
        // though it asks for its own tree to be replaced.
        return ui::Button("Switch from " + name, [log = log] {
            // The switch of a root screen, as the app performs it.
            auto scenes = ui::Application::shared().connectedScenes();
            // There may be no scene, the scene may not be a window scene, or it may have no
            // window. In each case the handler leaves before logging.
            ui::WindowScene* ws = scenes.empty() ? nullptr : scenes.front()->windowScene();
            if (!ws || ws->windows().empty()) {
                return;
            }
            // setRoot() takes a description of the view and does not build it at once. "switch
            // asked" is therefore logged before "second built", although it stands after this
            // call.
            ws->windows().front()->setRoot(ui::view<Screen>(log, std::string("second")));
            ws->windows().front()->makeKeyAndVisible();
            log->push_back("switch asked");
        });
    }
};

// The expected order also shows that the new screen is built before the old Store closes, so for a
// moment both exist.
TEST(Presentation, ReplacingTheRootReleasesTheOldTreeAtTheEndOfTheStep) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Screen>(log, std::string("first")));
    host.tap({.text = "Switch from first"});
    EXPECT_EQ(*log, (std::vector<std::string>{"first built", "switch asked", "second built", "first closed"}));
    EXPECT_TRUE(host.exists({.text = "Switch from second"}));
    EXPECT_TRUE(host.window().isKeyAndVisible());
}

TEST(Presentation, ARootSwitchFromAMainQueueJobWaitsForTheEndOfThatJob) {
    auto log = std::make_shared<std::vector<std::string>>();
    ui::TestHost host(ui::view<Screen>(log, std::string("first")));
    // The job refers to the host by reference, so it must run while the host is alive; settle()
    // below sees to that. The log is captured by value.
    runloop::main().post([&host, log] {
        host.window().setRoot(ui::view<Screen>(log, std::string("second")));
        log->push_back("job done");
    });
    host.settle();
    // "job done" comes before "second built": the request to switch stays pending until the job
    // has returned.
    EXPECT_EQ(*log, (std::vector<std::string>{"first built", "job done", "second built", "first closed"}));
}

} // namespace
