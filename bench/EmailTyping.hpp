#pragma once

#include <ui/Element.hpp>
#include <ui/Runtime.hpp>
#include <ui/TextEditing.hpp>
#include <ui/layout/Renderer.hpp>

#include <string>

namespace bench {

// Typing into the first text field of a screen: a letter typed and taken out again in turns, each
// step one change of the field's text with the caret at its end, as a user's keystroke makes it.
class EmailTyping {
public:
    EmailTyping(ui::Runtime& screen, ui::Renderer& renderer) : runtime(screen) {
        const ui::Element* field = firstField(*screen.root());
        email = field->props<ui::FieldProps>().text;
        editing.insert("ada@example.co");
        screen.perform([this] { email.set(editing.text()); });
        renderer.setEditedField(field->uid, &editing);
    }

    void step() {
        if (editing.text().back() == 'o')
            editing.insert("m");
        else
            editing.deleteBackward();
        runtime.perform([this] { email.set(editing.text()); });
    }

private:
    ui::Runtime& runtime;
    ui::Binding<std::string> email;
    ui::TextEditingModel editing;

    static const ui::Element* firstField(const ui::Element& e) {
        if (e.kind() == ui::Kind::textField)
            return &e;
        for (const auto& child : e.children)
            if (const ui::Element* found = firstField(*child))
                return found;
        return nullptr;
    }
};

} // namespace bench
