#pragma once

#include "Animator.hpp"
#include "Departures.hpp"
#include "ui/Element.hpp"
#include "ui/draw/Canvas.hpp"

#include <functional>
#include <optional>

namespace ui {
class TextEditingModel;
}

namespace ui::layout {

// The field being edited and its state; no state: no field has the keyboard.
struct EditedField {
    std::uint64_t field = 0;
    const TextEditingModel* editing = nullptr;
};

// Draws laid-out elements: each element's modifiers from the outermost in, then its primitive.
class Painter {
public:
    Painter(const Animator& clockwork, Departures& leaving, Rect windowRect, EditedField editedField = {})
        : animator(clockwork), departures(leaving), window(windowRect), edited(editedField) {}

    void draw(draw::Canvas& canvas, Element& e);

private:
    struct Ink {
        bool tinted = false; // inside a button or link of a tinting style
    };
    void drawElement(draw::Canvas& c, Element& e, Ink ink);
    void drawKeepingPicture(draw::Canvas& c, Element& e, Ink ink);
    void drawLevel(draw::Canvas& c, Element& e, std::size_t level, Ink ink);
    void drawPrimitive(draw::Canvas& c, Element& e, Rect r, Ink ink);
    void drawChildren(draw::Canvas& c, Element& e, Ink ink);
    void drawAttachment(draw::Canvas& c, Element& owner, std::size_t modifierIndex, Ink ink);
    void drawBackground(draw::Canvas& c, Element& e, std::size_t index, Rect r, Ink ink);
    void drawImage(draw::Canvas& c, Element& e, Rect r, Ink ink);
    void drawShape(draw::Canvas& c, Element& e, Rect r);
    void drawList(draw::Canvas& c, Element& e, Rect r, Ink ink);
    void drawNavigation(draw::Canvas& c, Element& e, Ink ink);
    void drawControl(draw::Canvas& c, Element& e, Rect r, Ink ink);
    void drawField(draw::Canvas& c, Element& e, Rect r);
    void drawEditor(draw::Canvas& c, Element& e, Rect r);
    const TextEditingModel* editingOf(const Element& e) const;
    void withTransforms(draw::Canvas& c, Element& e, std::size_t level, Rect r,
                        const std::function<void(draw::Canvas&)>& inner);

    const Animator& animator;
    Departures& departures;
    const draw::Canvas* screenCanvas = nullptr; // the canvas being drawn (not a shadow's mask)
    Rect window;
    EditedField edited;
};

// Where a node entering or leaving through `t` is drawn when `shown` (0..1) of it is in: an offset.
Point transitionOffset(const Transition& t, Rect frame, Rect window, double shown);

// The outline a shadow's content paints exactly, when it is known: a clip to a shape with an
// opaque colour background filling the clipped area inside it (the card frames). None when the
// content moves or fades in between.
struct Silhouette {
    draw::Shape shape;
    Rect rect;
};
std::optional<Silhouette> silhouetteOf(const Element& e, std::size_t shadowIndex);

// Where an element paints: its levels, what its backgrounds reach into under the safe area, and
// what its content and attachments paint; scroll views and lists keep their content inside.
Rect paintedArea(const Element& e, Rect window);

// Which spoke of an indeterminate progress spinner is brightest at `now` on the animation clock.
int spinnerPhase(double now);

// The colour text and symbols are drawn in.
draw::Rgba inkColor(const Element& e, bool tinted);

} // namespace ui::layout
