#pragma once

#include "ui/Application.hpp"
#include "ui/Element.hpp"
#include "ui/Node.hpp"
#include "ui/Runtime.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The headless host: a window of 393 x 852 points in its own scene of ui::Application::shared(),
// driven by a test.
//
//   ui::TestHost host(ui::view<LoginView>());
//   host.type({.placeholder = "Enter Password"}, "secret");
//   host.tap({.text = "Login"});
//   host.settle();                       // runs the main queue until the reply is applied
//   EXPECT_EQ(host.alert()->message, "Email address not added");
//   host.tapAlertButton("OK");
//
// Queries look at what a user can reach: the top sheet when one is presented, else the window's
// tree, without the screens hidden under a pushed one. A failed query or action (nothing found,
// several found where one was asked for, a tap on a disabled control, an alert in the way, a
// settle that does not finish) throws ui::TestHostError, which fails the test with its message.
// Each action is one step followed by the update cycle; settle() also runs queued jobs.
namespace ui {

enum class Role : std::uint8_t {
    empty, group, text, image, shape, stack, spacer, divider, scrollView, list, button, link, textField,
    secureField, textEditor, datePicker, progressView, map, navigationView, view
};
Role roleOf(const Element& element);

// All given members must match. `text` matches a Text with exactly that text; with a `role`
// other than text it matches elements of that role whose label contains such a Text.
struct Query {
    std::optional<Role> role;
    std::optional<std::string> text;
    std::optional<std::string> placeholder;
    std::optional<std::string> identifier; // accessibilityIdentifier
};

class TestHostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A found element and its resolved properties; valid until the next action or settle().
class Found {
public:
    explicit Found(const Element& element) : e(&element) {}
    const Element& element() const { return *e; }
    Role role() const { return roleOf(*e); }
    std::string text() const;        // a Text's text, or the label text of a control
    std::string value() const;       // a field's current text
    std::string placeholder() const; // a field's placeholder
    std::string identifier() const;  // accessibility identifier, or empty
    Font font() const;               // as resolved for the element's text
    std::optional<Color> foregroundColor() const; // none: the default text colour
    Color tint() const;
    bool enabled() const;
    std::optional<Date> date() const; // a date picker's selection
    Rect frame() const;               // as stored by layout; throws when layout has not run

private:
    const Element* e;
};

struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class TestHost {
public:
    explicit TestHost(Node root, Size size = {393, 852});
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    Window& window() { return *win; }
    Runtime& runtime() { return win->runtime(); }

    // Runs the main queue and the update cycle until idle: no job queued, no busy probe busy,
    // and the queue has stayed empty for the quiet period. Throws after `limit`.
    void settle(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // settle() waits while `busy()` returns true (for example a request counter of the tests).
    void addBusyProbe(std::function<bool()> busy);
    // How long the main queue must stay empty for settle() to finish (default 20 ms), so replies
    // of requests in flight that no probe counts are still applied.
    void setQuietPeriod(std::chrono::milliseconds period) { quiet = period; }

    Found find(const Query& query) const;                 // exactly one match
    std::vector<Found> findAll(const Query& query) const; // in tree order
    bool exists(const Query& query) const;
    Found find(const Found& within, const Query& query) const;
    std::vector<Found> findAll(const Found& within, const Query& query) const;

    // Taps the found element or its nearest tappable ancestor (button, link, tap gesture).
    void tap(const Query& query);
    void tap(const Found& found);
    void type(const Query& field, std::string_view text);   // appends to the field's text
    void clear(const Query& field);
    void submit(const Query& field);                         // the return key
    void pickDate(const Query& picker, Date date);          // clamped to the picker's range
    void moveMap(const Query& map, const MapRegion& region); // the user's pan and zoom
    void dismissSheet();                                     // the dismiss gesture on the top sheet
    void goBack();                                           // the back button of the top screen

    std::optional<AlertInfo> alert() const;
    void tapAlertButton(std::string_view label);
    // The top presented sheet's content, if any.
    std::optional<Found> sheet() const;
    // The title bar of the visible navigation container (throws when there is none).
    NavigationBar navigationBar() const;
    // Screens of the visible navigation container: its root content, then the pushed ones.
    std::vector<Found> navigationStack() const;

    // Console lines written since the host was made.
    std::vector<std::string> console() const;
    void clearConsole();

private:
    struct Capture;
    const Element& searchRoot() const;
    const Element& field(const Query& query) const;
    const Element& control(const Query& query, Kind kind, std::string_view action) const;
    void requireNoAlert(std::string_view action) const;

    std::shared_ptr<WindowScene> scene;
    std::shared_ptr<Window> win;
    std::unique_ptr<Capture> capture;
    std::vector<std::function<bool()>> probes;
    std::chrono::milliseconds quiet{20};
};

} // namespace ui
