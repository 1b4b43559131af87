// The test host's queries, resolved properties, controls, settle() and console.
#include <ui/TestHost.hpp>
#include <ui/View.hpp>

#include <foundation/Console.hpp>
#include <gtest/gtest.h>
#include <runloop/Queues.hpp>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// One screen carries a sample of each control the tests drive. The texts at the end echo state,
// such as "submits 0" or "focused", so a test can check a write through what is shown.
struct Login {
    ui::State<std::string> email{""};
    ui::State<std::string> password{""};
    ui::State<std::string> notes{""};
    ui::State<bool> focused{false};
    ui::State<int> submits{0};
    ui::State<ui::Date> birthday{ui::Date{}};
    ui::State<ui::MapRegion> region{};
    ui::Node body() const {
        // The latest date is 365 days after the default date, which is also the initial birthday.
        // Tests can thus name dates as plain offsets.
        auto latest = ui::Date{} + std::chrono::hours(24 * 365);
        // "LOGIN" and the "Login" button differ only in case and each is found alone by its text,
        // so text queries must stay case-sensitive.
        return ui::VStack({
            ui::Text("LOGIN").font(ui::Font::system(18)).foregroundColor(ui::Color::black()).accessibilityIdentifier("title"),
            ui::TextField("Enter Username", email.binding())
                .keyboardType(ui::KeyboardType::emailAddress)
                .focused(focused.binding())
                .onSubmit([s = submits] { s = *s + 1; }),
            ui::SecureField("Enter Password", password.binding()),
            ui::TextEditor(notes.binding()).accessibilityIdentifier("notes"),
            ui::DatePicker("Birthday", birthday.binding(), {.latest = latest}),
            ui::Map({.region = region.binding()}),
            ui::Text("lat " + std::to_string(int(region->center.latitude))),
            ui::HStack({
                ui::Button("Login", [] {}).font(ui::Font::headline()),
                ui::Button("Disabled", [] {}).disabled(),
                ui::Text("Plain").onTapGesture([] { foundation::console("plain tapped"); }),
            }).accessibilityIdentifier("row"),
            ui::Text("submits " + std::to_string(*submits)),
            ui::Text(*focused ? "focused" : "not focused"),
        }).font(ui::Font::body());
    }
};

// find() demands exactly one match and throws for none and for several, while exists() and
// findAll() accept an empty result. The title is looked up by identifier, the password field by
// placeholder.
TEST(TestHost, FindsByTextPlaceholderIdentifierAndRole) {
    ui::TestHost host(ui::view<Login>());
    EXPECT_EQ(host.find({.identifier = "title"}).text(), "LOGIN");
    EXPECT_EQ(host.find({.placeholder = "Enter Password"}).role(), ui::Role::secureField);
    EXPECT_EQ(host.find({.role = ui::Role::button, .text = "Login"}).role(), ui::Role::button);
    EXPECT_EQ(host.findAll({.role = ui::Role::button}).size(), 2u);
    EXPECT_FALSE(host.exists({.text = "Nowhere"}));
    EXPECT_THROW(host.find({.text = "Nowhere"}), ui::TestHostError);
    EXPECT_THROW(host.find({.role = ui::Role::button}), ui::TestHostError) << "two buttons are not one";

    // An element that was found can be passed back as the scope of a query, which then looks only
    // below it.
    auto row = host.find({.identifier = "row"});
    // With the stack role given, a stack matches by the text inside it. "Plain" lies in the inner
    // row and so also in the outer column, which makes two.
    EXPECT_EQ(host.findAll({.role = ui::Role::stack, .text = "Plain"}).size(), 2u) << "both stacks hold the text";
    EXPECT_EQ(host.findAll(row, {.role = ui::Role::button}).size(), 2u);
    EXPECT_EQ(host.find(row, {.text = "Disabled"}).text(), "Disabled");
}

// A property is resolved from the text outwards: its own modifier first, then the enclosing
// stack's, then a default. "LOGIN" has its own size 18, while "submits 0" takes the body font from
// the stack.
TEST(TestHost, ReadsResolvedTextProperties) {
    ui::TestHost host(ui::view<Login>());
    auto title = host.find({.text = "LOGIN"});
    EXPECT_EQ(title.font(), ui::Font::system(18)) << "the text's own font wins over the stack's";
    EXPECT_EQ(title.foregroundColor(), ui::Color::black());
    EXPECT_EQ(host.find({.text = "submits 0"}).font(), ui::Font::body());
    EXPECT_FALSE(host.find({.text = "submits 0"}).foregroundColor()) << "default text colour";
    EXPECT_EQ(host.find({.text = "Login"}).font().weight, ui::FontWeight::semibold);
    EXPECT_EQ(host.find({.text = "Login"}).foregroundColor(), ui::Color::blue()) << "a button label takes the tint";
    EXPECT_TRUE(host.find({.text = "Login"}).enabled());
    EXPECT_FALSE(host.find({.text = "Disabled"}).enabled());
    EXPECT_THROW(host.find({.text = "LOGIN"}).frame(), ui::TestHostError) << "no layout installed";
}

// The order of the modifiers decides. The background is attached before the title font, so that
// font lies outside it and applies. The overlay is attached after the font and does not see it.
// Disabling comes after the overlay and so covers the button in it.
TEST(TestHost, AttachedViewsSeeOnlyTheModifiersOutsideThem) {
    struct Layers {
        ui::Node body() const {
            return ui::VStack({
                ui::Text("inner").background(ui::Text("under outer font")).font(ui::Font::title()),
                ui::Text("outer").font(ui::Font::title()).overlay(ui::Text("over body font")),
                ui::Text("off").overlay(ui::Button("Disabled overlay", [] {})).disabled(),
            });
        }
    };
    ui::TestHost host(ui::view<Layers>());
    EXPECT_EQ(host.find({.text = "under outer font"}).font(), ui::Font::title());
    // Layers sets no font on its stack, so the body font expected here is the default one.
    EXPECT_EQ(host.find({.text = "over body font"}).font(), ui::Font::body());
    EXPECT_EQ(host.find({.text = "outer"}).font(), ui::Font::title());
    EXPECT_FALSE(host.find({.text = "Disabled overlay"}).enabled());
}

// On a bare Text the last font call wins: headline then size 18 gives size 18. Once padding() has
// wrapped the text, a later font belongs to the wrapper and loses to the headline inside. On a
// stack, the first call is the nearest to the content and wins.
TEST(TestHost, StylesChainedOnATextReadInOrderWhileWrappersYieldToTheNearest) {
    struct Styles {
        ui::Node body() const {
            return ui::VStack({
                ui::Text("later font").font(ui::Font::headline()).font(ui::Font::system(18)),
                ui::Text("later style").font(ui::Font::system(18)).font(ui::Font::headline()),
                ui::Text("padded").font(ui::Font::headline()).padding().font(ui::Font::system(18)),
                ui::VStack({ui::Text("in a stack")}).font(ui::Font::headline()).font(ui::Font::system(18)),
            });
        }
    };
    ui::TestHost host(ui::view<Styles>());
    EXPECT_EQ(host.find({.text = "later font"}).font(), ui::Font::system(18));
    EXPECT_EQ(host.find({.text = "later style"}).font(), ui::Font::headline());
    EXPECT_EQ(host.find({.text = "padded"}).font(), ui::Font::headline()) << "the text's own font wins over a wrapper's";
    EXPECT_EQ(host.find({.text = "in a stack"}).font(), ui::Font::headline()) << "the stack's nearest font wins";
}

TEST(TestHost, DrivesFieldsPickersAndTaps) {
    ui::TestHost host(ui::view<Login>());
    // Typing appends to what is there, so the two calls add up to one address. clear() is what
    // empties a field.
    host.type({.placeholder = "Enter Username"}, "ada@");
    host.type({.placeholder = "Enter Username"}, "example.com");
    EXPECT_EQ(host.find({.placeholder = "Enter Username"}).value(), "ada@example.com");
    EXPECT_TRUE(host.exists({.text = "focused"})) << "typing focuses the field";
    host.submit({.placeholder = "Enter Username"});
    EXPECT_TRUE(host.exists({.text = "submits 1"}));

    host.type({.placeholder = "Enter Password"}, "p w");
    host.clear({.placeholder = "Enter Password"});
    EXPECT_EQ(host.find({.placeholder = "Enter Password"}).value(), "");
    host.type({.identifier = "notes"}, "line");
    EXPECT_EQ(host.find({.identifier = "notes"}).value(), "line");

    // 48 hours is inside the 365-day limit and is kept as given. The next pick, 1000 days, is
    // brought back to day 365 instead of throwing.
    host.pickDate({.role = ui::Role::datePicker}, ui::Date{} + std::chrono::hours(48));
    EXPECT_EQ(host.find({.role = ui::Role::datePicker}).date(), ui::Date{} + std::chrono::hours(48));
    host.pickDate({.role = ui::Role::datePicker}, ui::Date{} + std::chrono::hours(24 * 1000));
    EXPECT_EQ(host.find({.role = ui::Role::datePicker}).date(), ui::Date{} + std::chrono::hours(24 * 365))
        << "a date after the latest one is not offered";

    // The first pair is the centre and the second the span. The view shows the latitude cut to an
    // int, so 51.0 reads "lat 51".
    host.moveMap({.role = ui::Role::map}, {{51.0, 7.0}, {0.1, 0.1}});
    EXPECT_TRUE(host.exists({.text = "lat 51"}));

    host.tap({.text = "Plain"});
    EXPECT_EQ(host.console(), (std::vector<std::string>{"plain tapped"}));
    host.clearConsole();
    EXPECT_TRUE(host.console().empty());

    // Three refusals are checked: a disabled button, a text without a tap handler, and typing into
    // something that is not a field. "Plain" above was tappable only through its onTapGesture.
    EXPECT_THROW(host.tap({.text = "Disabled"}), ui::TestHostError);
    EXPECT_THROW(host.tap({.text = "submits 1"}), ui::TestHostError) << "a plain text is not tappable";
    EXPECT_THROW(host.type({.text = "LOGIN"}, "x"), ui::TestHostError);
}

// A request in flight: the reply comes from another thread once `go` is set, then the counter drops.
struct Flight {
    std::atomic<bool> go{false};
    std::atomic<bool> inFlight{false};
};

struct Reply {
    Flight* flight;
    ui::State<std::string> status{"waiting"};
    ui::Node body() const {
        return ui::Button("Fetch", [s = status, f = flight] {
                   // The flag is raised before the thread starts. If the thread raised it,
                   // settle() could ask the probe too early, see no work and return.
                   f->inFlight = true;
                   // The thread is detached and holds a bare pointer to the Flight, so the Flight
                   // must live until the thread has lowered `inFlight`, its last use of it.
                   std::thread([s, f] {
                       while (!f->go) {
                           std::this_thread::yield();
                       }
                       // The reply is queued before the flag drops. When the probe reports idle,
                       // the job is therefore already in the queue; the other way round, settle()
                       // could return with the status still "waiting". Posting also keeps the
                       // state write on the main thread.
                       runloop::main().post([s] { s = "done"; });
                       f->inFlight = false;
                   }).detach();
               })
            .accessibilityIdentifier(*status);
    }
};

TEST(TestHost, SettleWaitsForWorkInFlightAndFailsLoudlyAtItsLimit) {
    Flight flight;
    ui::TestHost host(ui::view<Reply>(&flight));
    // The probe answers true while there is work to wait for. It reads the flag through a
    // reference, so `flight` is declared before the host and outlives it.
    host.addBusyProbe([&] {
        flight.go = true; // the reply is released only once settle() is waiting for it
        return flight.inFlight.load();
    });
    host.tap({.text = "Fetch"});
    host.settle();
    EXPECT_TRUE(host.exists({.identifier = "done"}));

    // No thread is running now that could lower the flag, so the probe stays busy and settle() has
    // to give up after 100 ms with an error.
    flight.inFlight = true;
    EXPECT_THROW(host.settle(100ms), ui::TestHostError);
}

} // namespace
