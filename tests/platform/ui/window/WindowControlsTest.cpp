/*
 * Sends taps, keys, wheel turns and drags into a tree and checks which control, field or scroll
 * view answers. A test shows a view, takes coordinates from laid-out frames, sends events and then
 * reads the log, a status text or the controls' state. The fixture steps the tree after each event
 * it sends, so the next lookup sees the new layout. The small view structs hold state that their
 * body prints as text, which lets frameOf check it.
 */
#include "TreeSceneFixture.hpp"
#include "ui/View.hpp"

#include <geo/LocationManager.hpp>
#include <geo/SimulatedDevice.hpp>
#include <vector>

namespace {

using namespace ui;

struct Log {
    std::vector<std::string> lines;
    // The action keeps a pointer to this log and its own copy of the line. The log must therefore
    // stay in place for as long as the shown tree can call the action.
    std::function<void()> says(std::string line) {
        return [this, line] { lines.push_back(line); };
    }
};

class WindowControlsTest : public TreeSceneFixture {
protected:
    Log log;
};

TEST_F(WindowControlsTest, TapsGoToTheFrontmostInnermostControl) {
    show(VStack({
        // A button on a card with a tap gesture: the button wins.
        VStack({Text("card title"), Button("inner", log.says("inner button"))}).padding().onTapGesture(log.says("card")),
        // A disabled button over a gesture: the tap passes through to what is behind.
        ZStack({Text("behind").frame({.width = 200, .height = 40}).onTapGesture(log.says("behind")),
                Button("disabled", log.says("disabled button")).disabled()}),
        // Later siblings of a ZStack are in front.
        ZStack({Button("under", log.says("under")), Button("over", log.says("over"))}),
    }));
    tapText("inner");
    tapText("card title");
    tapText("disabled");
    tapText("over");
    // Four taps give exactly four lines. A tap on the inner button that also fired the card would
    // add a fifth, and neither the disabled button nor the one named "under" may appear.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inner button", "card", "behind", "over"}));
}

TEST_F(WindowControlsTest, AGestureTakesTapsWhereItDrawsUnlessItHasAContentShape) {
    show(VStack({
        VStack({Text("top a"), Spacer(), Text("bottom a")}).frame({.height = 200}).onTapGesture(log.says("a")),
        VStack({Text("top b"), Spacer(), Text("bottom b")})
            .frame({.height = 200})
            .contentShape(Shape::rectangle())
            .onTapGesture(log.says("b")),
    }));
    Rect a = frameOf("top a"), b = frameOf("top b");
    // maxY is the bottom of the top text, not of the stack. The stack is 200 high with its texts
    // pushed apart by the Spacer, so 60 points further down lies between them.
    tap({a.midX(), a.maxY() + 60}); // the empty middle of the first stack
    tap({b.midX(), b.maxY() + 60});
    tapText("bottom a");
    // The first tap leaves no line, because that stack draws nothing there and has no content
    // shape. The second logs "b" in the same kind of gap, and the tap on "bottom a" shows that the
    // first gesture does work on its text.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b", "a"}));
}

TEST_F(WindowControlsTest, AListRowIsTappableAcrossItsWidth) {
    show(List({ForEach(std::vector<std::string>{"Male", "Female"}, [this](const std::string& o) {
        return Button(log.says(o), HStack({Text(o).padding(), Spacer()}));
    })}).listStyle(ListStyle::insetGrouped));
    Rect text = frameOf("Female");
    // The label's text stands at the left with a Spacer after it, so x = 360 hits the row well
    // away from any letters.
    tap({360, text.midY()});
    EXPECT_EQ(log.lines, std::vector<std::string>{"Female"});
}

// The flag starts out true, so the alert is up after the first step. Each action captures a copy
// of the state handle, and a write through it shows up in the answer text.
struct Confirm {
    State<bool> asking{true};
    State<std::string> answer{"none"};
    Node body() const {
        return Text("answer " + *answer)
            .alert("Notification", asking.binding(),
                   {{"Cancel", [a = answer] { a = "cancel"; }, AlertButtonRole::cancel}, {"OK", [a = answer] { a = "ok"; }}},
                   "Sure?");
    }
};

TEST_F(WindowControlsTest, AlertButtonsTakeTheTapsWhileTheAlertIsUp) {
    show(view<Confirm>());
    auto alert = window->runtime().alert();
    ASSERT_TRUE(alert);
    tap({10, 10}); // beside the alert: nothing
    ASSERT_TRUE(window->runtime().alert());
    // Builds a card from the same title, message, buttons and window size to learn where the
    // buttons are. If these differed from the alert on screen, the computed centre could miss the
    // button.
    AlertCard card(alert->title, alert->message, {{"Cancel", true}, {"OK"}}, {393, 852});
    tap({card.buttonFrames()[1].center().x, card.buttonFrames()[1].center().y});
    EXPECT_FALSE(window->runtime().alert());
    // Index 1 is OK, so its action ran as well as the alert closing; a Cancel would have shown
    // "answer cancel".
    EXPECT_NO_THROW(frameOf("answer ok"));
}

TEST_F(WindowControlsTest, LinksPushAndTheBackButtonPops) {
    show(NavigationView(VStack({NavigationLink("Details", Text("Detail screen")), Text("Home screen")})
                            .navigationTitle("Home")));
    tapText("Details");
    EXPECT_NO_THROW(frameOf("Detail screen"));
    Rect bar = findKind(Kind::navigationView)->layout.frame;
    // A point near the bar's top left corner, where the back button takes the tap.
    tap({bar.minX() + 20, bar.minY() + 22});
    // The text search enters just the visible screen of a navigation view, so finding this text
    // proves that the pushed screen is gone.
    EXPECT_NO_THROW(frameOf("Home screen"));
    EXPECT_FALSE(window->runtime().backTarget());
}

TEST_F(WindowControlsTest, PressingAButtonMarksItUntilTheTapOrACancel) {
    show(Button("Press", log.says("tapped")));
    Rect f = frameOf("Press");
    // Sent without the Tap that the tap helper would add, so the button stays pressed until the
    // cancel arrives.
    send(PressBegan{f.midX(), f.midY()});
    EXPECT_TRUE(tree->controls().pressed());
    send(PressCancelled{});
    EXPECT_FALSE(tree->controls().pressed());
    EXPECT_TRUE(log.lines.empty());
}

// One text line prints both values, the focus flag and the submit count, so a single lookup checks
// them all and fails if any one is off.
struct Form {
    State<std::string> email{""};
    State<std::string> secret{""};
    State<bool> secretFocused{false};
    State<int> submits{0};
    Node body() const {
        return VStack({
            TextField("Email", email.binding()),
            SecureField("Password", secret.binding()).focused(secretFocused.binding())
                .onSubmit([s = submits] { s = *s + 1; }),
            Text("email=" + *email + " secret=" + *secret + " focused=" + (*secretFocused ? "yes" : "no") +
                 " submits=" + std::to_string(*submits)),
            Button("Unfocus", [f = secretFocused] { f = false; }),
        });
    }
};

TEST_F(WindowControlsTest, FieldsEditTheirBindingsAndTabMovesTheFocusFlag) {
    show(view<Form>());
    auto status = [&](const std::string& expected) { EXPECT_NO_THROW(frameOf(expected)) << "not shown: " << expected; };
    Rect email = findKind(Kind::textField)->layout.frame;
    tap({email.midX(), email.midY()});
    type("ada@x");
    send(Paste{".io\nnext"}); // a field keeps pasted text on one line
    key(Key::returnKey);      // no submit action on this field: nothing happens
    status("email=ada@x.io next secret= focused=no submits=0");
    key(Key::left, {.shift = true});
    key(Key::left, {.shift = true});
    key(Key::left, {.shift = true});
    key(Key::left, {.shift = true});
    key(Key::left, {.shift = true});
    key(Key::backspace);
    status("email=ada@x.io secret= focused=no submits=0");

    // Tab goes from the email field to the password field, and the field's focus binding raises
    // the flag that the status line prints as "yes".
    key(Key::tab);
    type("pw");
    // This field has a submit action, so Return counts up to 1, unlike Return in the email field
    // above.
    key(Key::returnKey);
    status("email=ada@x.io secret=pw focused=yes submits=1");
    EXPECT_TRUE(tree->textInputArea());

    tapText("Unfocus"); // the app lowers the flag: the field loses the focus
    EXPECT_FALSE(tree->controls().focus());
    // With no field focused the text has nowhere to go, so both values stay as they were.
    type("ignored");
    status("email=ada@x.io secret=pw focused=no submits=1");
    key(Key::tab, {.shift = true}); // from nothing, Shift+Tab starts at the last field
    status("email=ada@x.io secret=pw focused=yes submits=1");
}

// The day starts at noon on 5 March 2001 and the latest allowed day is five days after the current
// selection, 10 March at first. Day 1, which the test picks, lies before that limit.
struct Picker {
    State<Date> day{std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2001), std::chrono::month(3),
                                                                      std::chrono::day(5))) +
                    std::chrono::hours(12)};
    State<bool> sheet{false};
    Node body() const {
        return VStack({
            DatePicker("Birthday", day.binding(), {.latest = *day + std::chrono::hours(24 * 5)}),
            Button("Open", [s = sheet] { s = true; }).sheet(sheet.binding(), Text("In the sheet")),
            Text(*sheet ? "sheet up" : "sheet down"),
        });
    }
};

TEST_F(WindowControlsTest, TheCalendarWritesTheDayAndEscapeClosesIt) {
    show(view<Picker>());
    // The element is kept across several steps and its binding is read at the end, so this relies
    // on the tree keeping the same element when the state changes.
    const Element* picker = findKind(Kind::datePicker);
    ASSERT_TRUE(picker);
    Rect f = picker->layout.frame;
    tap({f.midX(), f.midY()});
    ASSERT_TRUE(tree->controls().calendar());
    key(Key::escape);
    EXPECT_FALSE(tree->controls().calendar());
    tap({f.midX(), f.midY()});
    // Picks the day through the controls rather than by a tap, so the test needs no knowledge of
    // the calendar's grid. Choosing also closes the calendar.
    tree->controls().chooseDay(1);
    EXPECT_FALSE(tree->controls().calendar());
    auto date = picker->props<DatePickerProps>().selection.get();
    // Rounding down to whole days drops the time of day, so the check does not depend on what
    // happens to the noon.
    EXPECT_EQ(std::chrono::floor<std::chrono::days>(date),
              std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2001), std::chrono::month(3),
                                                                std::chrono::day(1))));
}

TEST_F(WindowControlsTest, EscapeDismissesTheTopSheet) {
    show(view<Picker>());
    tapText("Open");
    // The sheet's text is found because the search starts at the active root; sheet attachments
    // met inside a tree are skipped.
    EXPECT_NO_THROW(frameOf("In the sheet"));
    key(Key::escape);
    EXPECT_TRUE(window->runtime().sheets().empty());
}

TEST_F(WindowControlsTest, WheelAndDragsScrollOnlyContentThatDoesNotFit) {
    std::vector<Node> rows;
    // Forty padded rows are much taller than the 200 points of their scroll view, while the single
    // short text below fits in its own.
    for (int i = 0; i < 40; ++i) rows.push_back(Text("Row " + std::to_string(i)).padding(4));
    show(VStack({
        ScrollView(VStack(rows)).frame({.height = 200}),
        ScrollView(Text("short")).frame({.height = 200}),
    }));
    const Element* tall = findKind(Kind::scrollView, 0);
    const Element* fits = findKind(Kind::scrollView, 1);
    ASSERT_TRUE(tall && fits);
    Rect t = tall->layout.frame, s = fits->layout.frame;
    double firstRow = frameOf("Row 0").minY();
    send(Wheel{t.midX(), t.midY(), 0, 120});
    EXPECT_EQ(tree->controls().scrollOffset(*tall).y, 120);
    EXPECT_EQ(frameOf("Row 0").minY(), firstRow - 120); // laid out where it is scrolled to
    // The pointer moves 50 points down, which lowers the offset by as much: 120 - 50 = 70.
    send(Drag{Drag::Phase::changed, t.midX(), t.midY(), t.midX(), t.midY() + 50, 0, 50}); // pulls back down
    EXPECT_EQ(tree->controls().scrollOffset(*tall).y, 70);
    send(Wheel{t.midX(), t.midY(), 0, 100000});
    // The largest offset is the content's height less the height of the view, and the huge wheel
    // step before this must stop there.
    double range = tall->children.front()->layout.frame.size.height - t.size.height;
    EXPECT_EQ(tree->controls().scrollOffset(*tall).y, range);
    send(Wheel{s.midX(), s.midY(), 0, 120});
    EXPECT_EQ(tree->controls().scrollOffset(*fits).y, 0);
}

TEST_F(WindowControlsTest, AListGivenLessHeightThanItsRowsScrollsThem) {
    std::vector<Node> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Text("Item " + std::to_string(i)));
    show(VStack({List(rows).frame({.height = 200}), Spacer()}));
    const Element* list = findKind(Kind::list, 0);
    ASSERT_TRUE(list);
    Rect l = list->layout.frame;
    // Taken before scrolling, so the later check can compare against the unscrolled position.
    double firstRow = frameOf("Item 0").minY();
    send(Wheel{l.midX(), l.midY(), 0, 120});
    EXPECT_EQ(tree->controls().scrollOffset(*list).y, 120);
    EXPECT_EQ(frameOf("Item 0").minY(), firstRow - 120);
    // Far more than the rows need, so the list must stop at its end; the last row has to finish
    // near the lower edge and not below it.
    send(Wheel{l.midX(), l.midY(), 0, 100000});
    double last = frameOf("Item 9").maxY();
    EXPECT_GT(last, l.maxY() - 44); // the last row has come up into the list
    EXPECT_LE(last, l.maxY());
}

// Layers over content that scrolls or pans, as a side menu, a bottom sheet or a cover lie over a
// screen: where a layer draws, the pointer is its own, whatever lies under it.
struct Layered {
    // The sizes fix the test's points. The menu covers x from 0 to 220 of the first block, the
    // sheet the lower 200 of the 300 points of the second, and the cover is as large as the button
    // under it.
    State<MapRegion> region{MapRegion{}};
    State<int> behind{0};
    Node body() const {
        std::vector<Node> rows;
        for (int i = 0; i < 60; ++i) rows.push_back(Text("Row " + std::to_string(i)).padding(4));
        Node menu = VStack({List({Text("Home"), Text("Profile")}), Text("FAQ"), Spacer()})
                        .frame({.width = 220, .maxHeight = infinity})
                        .background(Color::white());
        Node sheet = VStack({Spacer(), Text("Readings").frame({.height = 200, .maxWidth = infinity}).background(Color::white())});
        Node cover = Text("cover").frame({.width = 200, .height = 40}).background(Color::white());
        return VStack({
            ZStack({ScrollView(VStack(rows)).overlay(Text("Legend").padding().background(Color::white()),
                                                     Alignment::bottomTrailing),
                    HStack({menu, Spacer()})})
                .frame({.height = 300}),
            ZStack({Map({.region = region.binding()}), sheet}).frame({.height = 300}),
            ZStack({Button("behind", [b = behind] { b = *b + 1; }).frame({.width = 200, .height = 40}), cover}),
            Text("behind " + std::to_string(*behind)),
        });
    }
};

TEST_F(WindowControlsTest, ThePointerGoesToTheFrontmostLayerOnly) {
    show(view<Layered>());
    const Element* rows = findKind(Kind::scrollView);
    const Element* map = findKind(Kind::map);
    ASSERT_TRUE(rows && map);
    Rect r = rows->layout.frame, m = map->layout.frame;
    // Reads through the map's binding on every call, so the value is the current one and not that
    // of the first layout.
    auto region = [&] { return map->props<MapProps>().region.get(); };
    auto drag = [&](Point at) { send(Drag{Drag::Phase::changed, at.x, at.y, at.x + 30, at.y + 30, 30, 30}); };

    send(Wheel{100, r.midY(), 0, 80}); // over the menu's list
    send(Wheel{100, r.maxY() - 20, 0, 80}); // over the menu's empty part
    drag({100, r.midY()});
    EXPECT_EQ(tree->controls().scrollOffset(*rows).y, 0) << "the content behind the menu scrolled";
    // The legend hangs on the scroll view as an overlay, which the text search reaches through
    // attachments.
    Rect legend = frameOf("Legend");
    send(Wheel{legend.midX(), legend.midY(), 0, 80});
    drag({legend.midX(), legend.midY()});
    EXPECT_EQ(tree->controls().scrollOffset(*rows).y, 0) << "the rows scrolled under their overlay";
    // x = 300 is right of the 220-point menu and the height is that of the first wheel event, so
    // here the rows do scroll. This shows that the zeros above came from the layers and not from a
    // dead scroll view.
    send(Wheel{300, r.midY(), 0, 80}); // beside the menu
    EXPECT_EQ(tree->controls().scrollOffset(*rows).y, 80);

    MapRegion before = region();
    // 100 points above the block's bottom is the middle of the 200-point sheet. The next drag
    // starts 40 points below the top, in the 100 points that the sheet leaves free.
    drag({m.midX(), m.maxY() - 100}); // on the sheet
    EXPECT_EQ(region(), before) << "a drag on the sheet panned the map under it";
    drag({m.midX(), m.minY() + 40}); // above the sheet
    EXPECT_NE(region(), before);

    tapText("cover");
    EXPECT_NO_THROW(frameOf("behind 0")) << "a tap on the cover reached the button under it";
}

TEST_F(WindowControlsTest, TheLocationPromptAnswersTheDevice) {
    ::unsetenv("NIMBORA_DEVICE_LOCATION_AUTH");
    // Reset before the manager asks, so that an answer left by an earlier test does not stand in
    // for the prompt.
    geo::device::resetForTests();
    show(Text("map").frame({.maxWidth = infinity, .maxHeight = infinity}).onTapGesture(log.says("map")));
    geo::LocationManager manager;
    manager.requestWhenInUseAuthorization();
    // The request alone shows nothing here; the prompt is read from the tree after this step.
    tree->step();
    auto prompt = tree->systemAlert();
    ASSERT_TRUE(prompt);
    tap({20, 100}); // the prompt takes every tap while it is up, also those beside it
    ASSERT_TRUE(tree->systemAlert());
    auto buttons = prompt->buttonFrames();
    ASSERT_EQ(buttons.size(), 2u);
    tap({buttons[1].center().x, buttons[1].center().y}); // "Don't Allow"
    EXPECT_FALSE(tree->systemAlert());
    tree->step();
    EXPECT_EQ(manager.authorizationStatus(), geo::AuthorizationStatus::denied);
    // The map text fills the window and would log any tap that got past the prompt, so neither the
    // one beside it nor the one on its button did.
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
