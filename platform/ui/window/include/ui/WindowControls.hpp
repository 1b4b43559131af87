#pragma once

#include "ui/DatePickerCalendar.hpp"
#include "ui/HostedScene.hpp"
#include "ui/InputEvent.hpp"
#include "ui/Runtime.hpp"
#include "ui/TextEditing.hpp"

#include <cstdint>
#include <optional>

namespace ui {

// What the user does with the controls of one window's tree: taps reach the hit-tested control;
// drags and the wheel scroll the scroll views and pan the maps that the frontmost element under
// the pointer lies in; keys and text go to the focused field, Tab moves the focus, Escape closes
// the calendar or dismisses the top sheet. Also the state that drawing shows: the pressed control,
// the focused field with its caret and selection (the renderer draws them with the field) and the
// open calendar. Scroll offsets live in each scroll view's layout slot, where layout places the
// content by them. Elements are remembered by uid, so a tree rebuilt under them never leaves a
// dangling pointer.
class WindowControls {
public:
    struct Focus {
        std::uint64_t field;
        TextEditingModel editing;
    };
    struct Calendar {
        std::uint64_t picker;
        DatePickerCalendar calendar;
    };

    explicit WindowControls(Runtime& runtime);

    // Input in window coordinates. Alerts are the caller's: while one is up, nothing comes here.
    void handle(const InputEvent& event);
    // After every update: follows the tree (removed elements, bindings written by the app,
    // focus flags, content that shrank under a scroll offset).
    void followTree();

    // The root that input reaches: the top sheet's content when one is presented, else the tree.
    const Element* activeRoot() const;

    std::optional<std::uint64_t> pressed() const { return pressedControl; }
    const Focus* focus() const { return focused ? &*focused : nullptr; }
    const Calendar* calendar() const { return openCalendar ? &*openCalendar : nullptr; }
    Calendar* calendar() { return openCalendar ? &*openCalendar : nullptr; }
    Runtime& tree() const { return runtime; }
    Point scrollOffset(const Element& scrollView) const;
    std::optional<TextInputArea> textInputArea() const;

    // The calendar's own input (its popover hit-tests its buttons); choosing a day writes the
    // picker's binding and closes the calendar.
    void chooseDay(int day);
    void closeCalendar() { openCalendar.reset(); }

private:
    Runtime& runtime;
    std::optional<std::uint64_t> pressedControl;
    std::optional<Focus> focused;
    std::optional<Calendar> openCalendar;

    void tap(Point at);
    void scroll(Point at, double dx, double dy);
    void pan(const Element& map, double dx, double dy);
    // Zooms the map under `at` by a wheel movement; false when no map is there to zoom.
    bool zoomMap(Point at, double dy);
    void key(const KeyPress& key);
    void edit(const std::function<void(TextEditingModel&)>& change);

    void focusOn(const Element* field);
    void followFocus();
    void moveFocus(bool backwards);
    void openCalendarOf(const Element& picker);
    Element* element(std::optional<std::uint64_t> uid) const;
};

} // namespace ui
