// The focused field of WindowControls: focus changes, editing keys, text and the focus flags.
#include "TreeWalk.hpp"
#include "ui/FocusOrder.hpp"
#include "ui/WindowControls.hpp"

namespace ui {
namespace {

bool isField(const Element& e) {
    return e.kind() == Kind::textField || e.kind() == Kind::secureField || e.kind() == Kind::textEditor;
}

// Text editors keep their binding in different props from the other fields, so the kind is tested
// before props is read. Call it only for elements that isField accepts.
Binding<std::string> textOf(const Element& field) {
    return field.kind() == Kind::textEditor ? field.props<TextEditorProps>().text : field.props<FieldProps>().text;
}

// Null when the field has no Focused modifier. Such a field can still take the focus; it just has
// no flag to keep in step.
const Binding<bool>* focusFlag(const Element& field) {
    auto* focused = field.modifier<mod::Focused>();
    return focused ? &focused->isFocused : nullptr;
}

// The submit action that applies to a field: its own or the nearest one around it.
const std::function<void()>* submitAction(const Element& field) {
    for (const Element* e = &field; e; e = e->parent)
        if (auto* submit = e->modifier<mod::OnSubmit>(); submit && submit->action) return &submit->action;
    return nullptr;
}

// An element counts as within itself. A null root gives false, because the walk ends before it
// would compare null.
bool within(const Element& e, const Element* root) {
    for (const Element* up = &e; up; up = up->parent)
        if (up == root) return true;
    return false;
}

// Disabled fields are left out, so Tab passes over them.
std::vector<std::uint64_t> fieldsInOrder(const Element& root) {
    std::vector<std::uint64_t> fields;
    visitVisible(root, [&](const Element& e) {
        if (isField(e) && e.environment.enabled) fields.push_back(e.uid);
    });
    return fields;
}

} // namespace

void WindowControls::focusOn(const Element* field) {
    // Refocusing the same field must not rebuild its editing model, which would lose the caret and
    // the selection.
    if (focused && field && focused->field == field->uid) return;
    // Looked up before the reset, because the flag of the field losing the focus still has to be
    // lowered below.
    const Element* previous = element(focused ? std::optional(focused->field) : std::nullopt);
    focused.reset();
    if (field) {
        auto lines = field->kind() == Kind::textEditor ? TextEditingModel::Lines::multiple
                                                      : TextEditingModel::Lines::single;
        focused = Focus{field->uid, TextEditingModel(lines)};
        focused->editing.setText(textOf(*field).get());
    }
    const Binding<bool>* lowered = previous ? focusFlag(*previous) : nullptr;
    const Binding<bool>* raised = field ? focusFlag(*field) : nullptr;
    // Nothing runs when both flags already hold the right value. Otherwise both are written in one
    // perform, the lowering first, so two fields bound to the same flag end with it true.
    if ((lowered && lowered->get()) || (raised && !raised->get())) {
        runtime.perform([&] {
            if (lowered) lowered->set(false);
            if (raised) raised->set(true);
        });
    }
}

void WindowControls::moveFocus(bool backwards) {
    auto order = fieldsInOrder(*activeRoot());
    auto current = focused ? std::optional(focused->field) : std::nullopt;
    auto next = nextFocus<std::uint64_t>(order, current, backwards);
    focusOn(element(next));
}

void WindowControls::key(const KeyPress& key) {
    // Tab and Escape are handled before the focus test, so they work with no field focused.
    if (key.key == Key::tab) return moveFocus(key.modifiers.shift);
    if (key.key == Key::escape) {
        // One press closes one layer: the open calendar first, and the top sheet only on a further
        // press.
        if (openCalendar) return openCalendar.reset();
        if (!runtime.sheets().empty()) runtime.dismissTopSheet();
        return;
    }
    if (!focused) return;
    const Element* field = element(focused->field);
    if (!field) return;
    // Kept for comparison, so that a key which only moves the caret does not write the binding.
    std::string before = focused->editing.text();
    auto outcome = focused->editing.handle(key);
    if (outcome == TextEditingModel::Outcome::submitted) {
        if (auto* action = submitAction(*field)) runtime.perform(*action);
    } else if (focused->editing.text() != before) {
        auto binding = textOf(*field);
        std::string text = focused->editing.text();
        runtime.perform([&] { binding.set(text); });
    }
}

// Unlike key, this writes the binding even when the change leaves the text as it was.
void WindowControls::edit(const std::function<void(TextEditingModel&)>& change) {
    if (!focused) return;
    const Element* field = element(focused->field);
    if (!field) return;
    change(focused->editing);
    auto binding = textOf(*field);
    std::string text = focused->editing.text();
    runtime.perform([&] { binding.set(text); });
}

// Brings the focus in line with the current tree: first the held focus is dropped or its text
// refreshed, then a raised flag elsewhere may take it.
void WindowControls::followFocus() {
    if (focused) {
        const Element* field = element(focused->field);
        const Binding<bool>* flag = field ? focusFlag(*field) : nullptr;
        // A sheet presented over the field takes the keyboard with it.
        if (!field || !field->environment.enabled || (flag && !flag->get()) || !within(*field, activeRoot())) {
            focused.reset();
        } else {
            // Equal text leaves the caret and selection alone; text changed from outside puts the
            // caret at its end.
            focused->editing.setText(textOf(*field).get());
        }
    }
    // A focus flag raised by the app moves the focus to its field.
    const Element* raised = nullptr;
    // The first raised flag in visiting order wins. The focused field is skipped, as its own true
    // flag would otherwise hide a newly raised one; focusOn then lowers the old flag.
    if (const Element* root = activeRoot()) {
        visitVisible(*root, [&](const Element& e) {
            if (!raised && isField(e) && (!focused || focused->field != e.uid))
                if (auto* flag = focusFlag(e); flag && flag->get()) raised = &e;
        });
    }
    if (raised) focusOn(raised);
}

std::optional<TextInputArea> WindowControls::textInputArea() const {
    const Element* field = focused ? element(focused->field) : nullptr;
    if (!field || !field->layout.valid) return std::nullopt;
    const Rect& f = field->layout.frame;
    return TextInputArea{f.minX(), f.minY(), f.size.width, f.size.height};
}

void WindowControls::openCalendarOf(const Element& picker) {
    const auto& props = picker.props<DatePickerProps>();
    // The uid is kept rather than a pointer, and chooseDay looks the picker up again.
    openCalendar = Calendar{picker.uid, DatePickerCalendar(props.selection.get(), props.latest)};
}

void WindowControls::chooseDay(int day) {
    if (!openCalendar) return;
    const Element* picker = element(openCalendar->picker);
    auto date = openCalendar->calendar.choose(day);
    // A day that yields no date leaves the calendar open.
    if (!picker || !date) return;
    auto binding = picker->props<DatePickerProps>().selection;
    openCalendar.reset();
    runtime.perform([&] { binding.set(*date); });
}

} // namespace ui
