/*
 * Drives a window from test code: it installs a root, finds elements by query and sends them the
 * input a user could give. Queries walk what is visible in the topmost sheet, or in the window's
 * root when no sheet is up. Input first checks that no alert is in the way and that the target is
 * enabled, then goes through the window's Runtime, which updates the tree before the call returns.
 * Work that arrives later over the main queue needs settle() before the next query. Unmet
 * expectations throw TestHostError.
 */
#include "ui/TestHost.hpp"

#include "Walk.hpp"

#include <foundation/Console.hpp>
#include <runloop/Queues.hpp>

#include <algorithm>

namespace ui {
namespace {
// The longest single wait while a probe reports work in flight.
constexpr auto probeInterval = std::chrono::milliseconds(5);
} // namespace

struct TestHost::Capture {
    foundation::ConsoleCapture console;
};

TestHost::TestHost(Node root, Size size)
    : scene(std::make_shared<WindowScene>()), win(std::make_shared<Window>(size)),
      capture(std::make_unique<Capture>()) {
    // The main queue is tied to the test's thread before anything is shown, as settle() later runs
    // that queue from here.
    runloop::main().bindToCurrentThread();
    scene->addWindow(win);
    Application::shared().connect(scene);
    win->setRoot(std::move(root));
    win->makeKeyAndVisible();
    // Runs the first appear actions and what they change, so that queries work as soon as the
    // constructor returns.
    win->runtime().update();
}

TestHost::~TestHost() {
    Application::shared().disconnect(*scene);
}

void TestHost::addBusyProbe(std::function<bool()> busy) {
    probes.push_back(std::move(busy));
}

// Returns once the main queue has nothing to run, no probe is busy and no work has arrived for the
// quiet period. A quiet period cut short by the deadline still counts as settled; running past the
// deadline with work left throws.
void TestHost::settle(std::chrono::milliseconds limit) {
    using Clock = runloop::Clock;
    auto deadline = Clock::now() + limit;
    auto& app = Application::shared();
    for (;;) {
        app.updateWindows();
        // After each step the loop starts over, so windows are updated before the next step and
        // the probes are asked only when the queue is idle.
        if (app.runStep()) {
            if (Clock::now() > deadline) {
                throw TestHostError("settle(): the main queue did not become idle within " +
                                    std::to_string(limit.count()) + " ms");
            }
            continue;
        }
        bool busy = std::any_of(probes.begin(), probes.end(), [](const auto& p) { return p(); });
        auto now = Clock::now();
        if (now > deadline) {
            throw TestHostError("settle(): still " + std::string(busy ? "waiting for work in flight" : "running") +
                                " after " + std::to_string(limit.count()) + " ms");
        }
        // While work is in flight, wait for its reply, looking at the probes again now and then
        // (a counter may drop just after its reply was posted); otherwise wait out the quiet period.
        if (busy) {
            // With a limit of 1000 ms and a busy probe at 998 ms, this waits at most 2 ms, not 5;
            // the next round past the deadline then throws.
            runloop::main().waitForWork(std::min(deadline, now + probeInterval));
        } else if (!runloop::main().waitForWork(std::min(deadline, now + quiet))) {
            return;
        }
    }
}

const Element& TestHost::searchRoot() const {
    auto sheets = win->runtime().sheets();
    // The last sheet is the topmost. Elements beneath it are out of reach of queries until it is
    // dismissed.
    if (!sheets.empty()) {
        return *sheets.back();
    }
    const Element* root = win->runtime().root();
    if (!root) {
        throw TestHostError("the window has no root");
    }
    return *root;
}

namespace {

bool containsText(const Element& e, const std::string& text) {
    bool found = false;
    // Returning false only stops the descent below that element; its siblings are still visited.
    // Hence `found` is carried along and not overwritten.
    detail::walkVisible(e, [&](const Element& x) {
        found = found || (x.kind() == Kind::text && x.props<TextProps>().text == text);
        return !found;
    });
    return found;
}

// Every criterion that is set must hold. The role is checked before props are read, because the
// props type depends on what the element is.
bool matches(const Element& e, const Query& q) {
    Role role = roleOf(e);
    if (q.role && role != *q.role) {
        return false;
    }
    if (q.text) {
        bool ownText = role == Role::text && e.props<TextProps>().text == *q.text;
        // A text alone matches only the text element itself; with a role it also matches an
        // element that contains the text. So "Save" finds the label, while role button with "Save"
        // finds the button around it. Both compare the whole string.
        bool labelText = q.role && *q.role != Role::text && containsText(e, *q.text);
        if (!ownText && !labelText) {
            return false;
        }
    }
    if (q.placeholder) {
        bool field = role == Role::textField || role == Role::secureField;
        if (!field || e.props<FieldProps>().placeholder != *q.placeholder) {
            return false;
        }
    }
    if (q.identifier) {
        auto* id = e.modifier<mod::AccessibilityIdentifier>();
        if (!id || id->identifier != *q.identifier) {
            return false;
        }
    }
    // A query with no criterion matches nothing rather than everything.
    return q.role || q.text || q.placeholder || q.identifier;
}

std::string describe(const Query& q) {
    std::string d;
    auto add = [&](const char* name, const std::optional<std::string>& v) {
        if (v) {
            d += std::string(d.empty() ? "" : ", ") + name + " \"" + *v + "\"";
        }
    };
    if (q.role) {
        // Indexed by the number of the role, so the order must follow the declaration of Role; a
        // role added there needs its name at the same place here.
        static const char* const names[] = {"empty", "group", "text", "image", "shape", "stack", "spacer",
                                            "divider", "scrollView", "list", "button", "link", "textField",
                                            "secureField", "textEditor", "datePicker", "progressView", "map",
                                            "navigationView", "view"};
        // Role button with text "Save" comes out as {role button, text "Save"}; the comma is added
        // only when something precedes it.
        d = std::string("role ") + names[int(*q.role)];
    }
    add("text", q.text);
    add("placeholder", q.placeholder);
    add("identifier", q.identifier);
    return "{" + d + "}";
}

std::vector<Found> search(const Element& root, const Query& q) {
    std::vector<Found> out;
    detail::walkVisible(root, [&](const Element& e) {
        if (matches(e, q)) {
            out.emplace_back(e);
        }
        // Descends below a match too, so nested matches are all listed, outer before inner.
        return true;
    });
    return out;
}

// None and several are both failures: an ambiguous query must be narrowed, not answered with the
// first match.
Found single(std::vector<Found> all, const Query& q) {
    if (all.size() != 1) {
        throw TestHostError("expected one element matching " + describe(q) + ", found " + std::to_string(all.size()));
    }
    return all.front();
}

} // namespace

std::vector<Found> TestHost::findAll(const Query& query) const {
    return search(searchRoot(), query);
}

Found TestHost::find(const Query& query) const {
    return single(findAll(query), query);
}

bool TestHost::exists(const Query& query) const {
    return !findAll(query).empty();
}

// The walk starts at `within`, so that element can itself be among the results.
std::vector<Found> TestHost::findAll(const Found& within, const Query& query) const {
    return search(within.element(), query);
}

Found TestHost::find(const Found& within, const Query& query) const {
    return single(findAll(within, query), query);
}

void TestHost::requireNoAlert(std::string_view action) const {
    if (auto a = win->runtime().alert()) {
        throw TestHostError(std::string(action) + ": the alert \"" + a->title + "\" is presented");
    }
}

void TestHost::tap(const Query& query) {
    tap(find(query));
}

void TestHost::tap(const Found& found) {
    requireNoAlert("tap");
    // The target may be another element than the one found, so it is the target's enabled state
    // that counts.
    const Element* target = win->runtime().tapTarget(found.element());
    if (!target) {
        throw TestHostError("tap: \"" + found.text() + "\" is not a button, a link or a tap gesture");
    }
    if (!target->environment.enabled) {
        throw TestHostError("tap: \"" + found.text() + "\" is disabled");
    }
    win->runtime().activate(*target);
}

// The kind check also protects textOf(), which reads FieldProps for whatever is not a text editor.
const Element& TestHost::field(const Query& query) const {
    requireNoAlert("text input");
    const Element& e = find(query).element();
    Kind k = e.kind();
    if (k != Kind::textField && k != Kind::secureField && k != Kind::textEditor) {
        throw TestHostError("text input: " + describe(query) + " is not a text field or editor");
    }
    if (!e.environment.enabled) {
        throw TestHostError("text input: " + describe(query) + " is disabled");
    }
    return e;
}

namespace {

Binding<std::string> textOf(const Element& e) {
    return e.kind() == Kind::textEditor ? e.props<TextEditorProps>().text : e.props<FieldProps>().text;
}

// Typing focuses the field first, as a tap into it would.
void focus(const Element& e) {
    if (auto* f = e.modifier<mod::Focused>()) {
        f->isFocused.set(true);
    }
}

} // namespace

// Adds to the end of the current value in a single set: "ab" with "c" typed becomes "abc". The
// lambda can hold the element by reference because perform() runs it before updating the tree.
void TestHost::type(const Query& query, std::string_view text) {
    const Element& e = field(query);
    win->runtime().perform([&e, text = std::string(text)] {
        focus(e);
        auto binding = textOf(e);
        binding.set(binding.get() + text);
    });
}

void TestHost::clear(const Query& query) {
    const Element& e = field(query);
    win->runtime().perform([&e] {
        focus(e);
        textOf(e).set({});
    });
}

void TestHost::submit(const Query& query) {
    const Element& e = field(query);
    // Looks from the field outwards and runs only the nearest submit action. Without one, an empty
    // event still runs an update.
    for (const Element* p = &e; p; p = p->parent) {
        if (auto* s = p->modifier<mod::OnSubmit>()) {
            win->runtime().perform(s->action);
            return;
        }
    }
    win->runtime().perform([] {});
}

// Once the kind has been checked here, callers can read the matching props from the result.
const Element& TestHost::control(const Query& query, Kind kind, std::string_view action) const {
    requireNoAlert(action);
    const Element& e = find(query).element();
    if (e.kind() != kind) {
        throw TestHostError(std::string(action) + ": " + describe(query) + " is not the right kind of control");
    }
    if (!e.environment.enabled) {
        throw TestHostError(std::string(action) + ": " + describe(query) + " is disabled");
    }
    return e;
}

void TestHost::pickDate(const Query& query, Date date) {
    const auto& p = control(query, Kind::datePicker, "pickDate").props<DatePickerProps>();
    // The picker offers only dates inside its range.
    if (p.latest && date > *p.latest) {
        date = *p.latest;
    }
    if (p.earliest && date < *p.earliest) {
        date = *p.earliest;
    }
    win->runtime().perform([selection = p.selection, date] { selection.set(date); });
}

void TestHost::moveMap(const Query& query, const MapRegion& region) {
    const auto& p = control(query, Kind::map, "moveMap").props<MapProps>();
    win->runtime().perform([binding = p.region, region] { binding.set(region); });
}

void TestHost::dismissSheet() {
    requireNoAlert("dismissSheet");
    if (win->runtime().sheets().empty()) {
        throw TestHostError("dismissSheet: no sheet is presented");
    }
    win->runtime().dismissTopSheet();
}

void TestHost::goBack() {
    requireNoAlert("goBack");
    const Element* container = win->runtime().backTarget();
    if (!container) {
        throw TestHostError("goBack: no pushed screen to go back from");
    }
    // Inside perform() the pop is queued, and the update that follows carries it out.
    win->runtime().perform([&] { win->runtime().goBack(*container); });
}

std::optional<AlertInfo> TestHost::alert() const {
    auto a = win->runtime().alert();
    if (!a) {
        return std::nullopt;
    }
    AlertInfo info{a->title, a->message, {}};
    for (const auto& b : a->buttons) {
        info.buttons.push_back(b.label);
    }
    return info;
}

void TestHost::tapAlertButton(std::string_view label) {
    auto a = win->runtime().alert();
    if (!a) {
        throw TestHostError("tapAlertButton: no alert is presented");
    }
    for (std::size_t i = 0; i < a->buttons.size(); ++i) {
        // The first button with this label is taken when several share it.
        if (a->buttons[i].label == label) {
            win->runtime().tapAlertButton(i);
            return;
        }
    }
    throw TestHostError("tapAlertButton: the alert \"" + a->title + "\" has no button \"" + std::string(label) + "\"");
}

std::optional<Found> TestHost::sheet() const {
    auto sheets = win->runtime().sheets();
    if (sheets.empty()) {
        return std::nullopt;
    }
    return Found(*sheets.back());
}

namespace {

// The first container in tree order, so an outer one is found before one nested in it.
const Element& visibleContainer(const Element& root) {
    const Element* found = nullptr;
    detail::walkVisible(root, [&](const Element& e) {
        if (!found && e.kind() == Kind::navigationView) {
            found = &e;
        }
        return !found;
    });
    if (!found) {
        throw TestHostError("no navigation container is on screen");
    }
    return *found;
}

} // namespace

NavigationBar TestHost::navigationBar() const {
    return win->runtime().navigationBar(visibleContainer(searchRoot()));
}

// Lists the container's content first, then the pushed screens up to the top one. Covered screens
// are included, unlike in the searches.
std::vector<Found> TestHost::navigationStack() const {
    const Element& c = visibleContainer(searchRoot());
    std::vector<Found> stack;
    if (!c.children.empty()) {
        stack.emplace_back(*c.children.front());
    }
    for (const auto& screen : c.pushed) {
        stack.emplace_back(*screen);
    }
    return stack;
}

std::vector<std::string> TestHost::console() const {
    return capture->console.lines();
}

void TestHost::clearConsole() {
    capture->console.clear();
}

} // namespace ui
