#pragma once

#include <ui/Element.hpp>
#include <ui/Runtime.hpp>
#include <ui/TextEditing.hpp>
#include <ui/draw/Canvas.hpp>
#include <ui/draw/Surface.hpp>
#include <ui/layout/Renderer.hpp>

#include <benchmark/benchmark.h>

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

// Times a keystroke's frame of `screen` at 1x in a 393 x 852 window: the whole window drawn again,
// or with `onlyChanged` only the areas the keystroke changed.
inline void timeTyping(benchmark::State& state, ui::Node screen, bool onlyChanged) {
    ui::Runtime runtime;
    runtime.setRoot(std::move(screen));
    runtime.update();
    ui::Renderer renderer(runtime);
    ui::draw::Surface surface({393, 852}, 1);
    EmailTyping typing(runtime, renderer);
    {
        renderer.takeDamage();
        ui::draw::Canvas canvas(surface);
        renderer.draw(canvas);
    }
    for (auto _ : state) {
        typing.step();
        ui::draw::Canvas canvas(surface);
        if (onlyChanged)
            canvas.clip(renderer.takeDamage());
        renderer.draw(canvas);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
}

} // namespace bench
