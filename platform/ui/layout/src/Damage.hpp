#pragma once

#include "Animator.hpp"
#include "Painter.hpp"
#include "ui/Element.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ui::layout {

// Rectangles collected into at most `limit`: overlapping ones are merged, and past the limit the
// pair whose union grows least. Nothing is lost; the result covers every rectangle added.
class AreaList {
public:
    explicit AreaList(std::size_t limit = 4) : most(limit) {}
    void add(Rect r);
    const std::vector<Rect>& areas() const { return list; }

private:
    std::size_t most;
    std::vector<Rect> list;
};

// What the painter reads when it draws a frame, besides the tree.
struct PaintInputs {
    const Animator& animator;
    EditedField edited;
    Rect window;
};

// Where the pictures of two frames can differ. Each element the painter draws gets a look: a hash
// of everything its own painting reads (kind, contents, paint modifiers with their animated values,
// the environment's colours and styles, its placed levels, editing state, and the transforms,
// opacity and ink it inherits), and the area it paints in window coordinates. An element whose look
// or area changed, or that came or went, damages its old and new areas.
//
// Comparing looks, rather than following dirty flags, is what keeps a change small: an update
// re-evaluates a whole view and hands new nodes to every element below it, though most paint as
// before; and the painter's other inputs (animation clocks, the edited field, scroll offsets) change
// outside the update cycle. A hash per element costs a walk of the tree without drawing, far less
// than painting it.
class DamageTracker {
public:
    // The areas changed since the last call, for the window's content and its sheets in drawing
    // order, merged into a few rectangles.
    std::vector<Rect> update(const std::vector<Element*>& roots, const PaintInputs& inputs);
    // Forgets the last frame: the next update reports every element's area.
    void forget() { last.clear(); }

    struct Record {
        std::uint64_t look = 0;
        Rect area;
    };

private:
    std::unordered_map<std::uint64_t, Record> last;
    std::unordered_map<std::uint64_t, Record> next;
};

} // namespace ui::layout
