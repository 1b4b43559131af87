/*
 * Lets tests read what an element shows: its role, text, field value, resolved styling and frame.
 * Answers come straight from the element's props, modifiers, environment and layout as they stand
 * at the time of the call. Questions that make no sense for the element's kind, or that need a
 * layout which has not run, throw TestHostError instead of returning a default.
 */
#include "ui/TestHost.hpp"

namespace ui {

Role roleOf(const Element& e) {
    switch (e.kind()) {
    case Kind::empty: return Role::empty;
    case Kind::group:
    case Kind::forEach: return Role::group;
    case Kind::text: return Role::text;
    case Kind::image: return Role::image;
    case Kind::shape: return Role::shape;
    case Kind::vstack:
    case Kind::hstack:
    case Kind::zstack: return Role::stack;
    case Kind::spacer: return Role::spacer;
    case Kind::divider: return Role::divider;
    case Kind::scrollView: return Role::scrollView;
    case Kind::list: return Role::list;
    case Kind::button: return Role::button;
    case Kind::navigationLink: return Role::link;
    case Kind::textField: return Role::textField;
    case Kind::secureField: return Role::secureField;
    case Kind::textEditor: return Role::textEditor;
    case Kind::datePicker: return Role::datePicker;
    case Kind::progressView: return Role::progressView;
    case Kind::map: return Role::map;
    case Kind::navigationView: return Role::navigationView;
    case Kind::view: return Role::view;
    }
    // Reached only if the kind holds a value outside the cases above.
    return Role::empty;
}

std::string Found::text() const {
    // A date picker keeps its title in its props, so a search through its children would not be
    // the way to find it.
    if (e->kind() == Kind::datePicker) {
        return e->props<DatePickerProps>().title;
    }
    return e->textContent();
}

std::string Found::value() const {
    switch (e->kind()) {
    case Kind::textField:
    // Reads through the binding, so the result is the current value and not the one from the last
    // build.
    case Kind::secureField: return e->props<FieldProps>().text.get();
    case Kind::textEditor: return e->props<TextEditorProps>().text.get();
    default: throw TestHostError("value(): the element is not a text field or editor");
    }
}

std::string Found::placeholder() const {
    if (e->kind() != Kind::textField && e->kind() != Kind::secureField) {
        throw TestHostError("placeholder(): the element is not a text field");
    }
    return e->props<FieldProps>().placeholder;
}

std::string Found::identifier() const {
    auto* id = e->modifier<mod::AccessibilityIdentifier>();
    // An element without an identifier gives an empty string, not an error.
    return id ? id->identifier : std::string();
}

Font Found::font() const {
    return e->environment.resolvedFont();
}

std::optional<Color> Found::foregroundColor() const {
    // An explicit colour, set here or inherited, wins over any tint.
    if (e->environment.foregroundColor) {
        return e->environment.foregroundColor;
    }
    // Labels of buttons and links in the default style take the tint.
    for (const Element* p = e; p; p = p->parent) {
        // The walk starts at the element itself and goes up. A plain button does not end it, so a
        // label in a plain button inside a link of another style still takes the link's tint.
        if ((p->kind() == Kind::button || p->kind() == Kind::navigationLink) &&
            p->environment.buttonStyle != ButtonStyle::plain) {
            // The tint is read from the button or link, so a tint set further in, on the label,
            // does not count here.
            return p->environment.tint;
        }
    }
    return std::nullopt;
}

Color Found::tint() const {
    return e->environment.tint;
}

bool Found::enabled() const {
    return e->environment.enabled;
}

std::optional<Date> Found::date() const {
    if (e->kind() != Kind::datePicker) {
        throw TestHostError("date(): the element is not a date picker");
    }
    return e->props<DatePickerProps>().selection.get();
}

Rect Found::frame() const {
    // Without this check a test would compare against a frame that no layout has filled in.
    if (!e->layout.valid) {
        throw TestHostError("frame(): no layout has run for this element (install a layout hook)");
    }
    return e->layout.frame;
}

} // namespace ui
