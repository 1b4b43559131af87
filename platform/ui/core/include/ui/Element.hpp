#pragma once

#include "ui/Node.hpp"
#include "ui/View.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

// The installed tree: one element per node the toolkit has installed. Layout, drawing and the
// hosts walk it; only the runtime changes it (layout writes `layout` only).
//
//   for (const ui::Modifier* m : element.modifiers) {
//       if (auto* p = std::get_if<ui::mod::Padding>(&m->value)) { ... }
//   }
namespace ui {

class Runtime;
class Element;
namespace detail {
class SlotBase;
}

// Subtrees that modifiers bring along.
enum class AttachmentRole : std::uint8_t { background, overlay, listRowBackground, toolbarItem, sheet };

struct Attachment {
    AttachmentRole role;
    std::size_t modifierIndex; // the modifier (in Element::modifiers) that holds it
    std::size_t slot;          // the item's index inside that modifier (toolbar items)
    std::unique_ptr<Element> element;
};

// What layout stores for an element.
struct LayoutSlot {
    Rect frame;                  // in window coordinates
    bool valid = false;          // false until the first layout pass after installation
    std::shared_ptr<void> cache; // the layout engine's own per-element data
    // A scroll view or list: how far the user has scrolled its content (hosts set it). A text field
    // being edited: how far its text is scrolled sideways to show the caret (the renderer keeps it).
    Point scrollOffset;
    Size contentSize; // a scroll view or list: the size of what it scrolls
};

class Element {
public:
    Element(Runtime& runtime, Element* parent, std::size_t position, Node node);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    Kind kind() const { return node.kind(); }
    template <class P>
    const P& props() const { return std::get<P>(node.base().props); }
    // The last modifier of type M (the outermost), or null.
    template <class M>
    const M* modifier() const {
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
            if (auto* m = std::get_if<M>(&(*it)->value)) {
                return m;
            }
        }
        return nullptr;
    }
    // The attachment of `role` (and slot), or null.
    const Element* attachment(AttachmentRole role, std::size_t slot = 0) const;

    // For a navigation container: the screen on top (the root content when nothing is pushed).
    const Element* visibleScreen() const;
    // For a view element: its type, for diagnostics and queries.
    std::type_index viewType() const;
    // The text of a Text element, or of the first Text inside (labels of buttons and links).
    std::string textContent() const;

    // Structure and identity
    Runtime& runtime;
    Element* parent;
    std::size_t position;              // index among the parent's children
    std::uint64_t uid;                 // unique for this installation; a new identity gets a new uid
    Node node;                         // the node last reconciled into this element
    std::vector<const Modifier*> modifiers; // node's modifiers, innermost first
    std::vector<std::unique_ptr<Element>> children;
    std::vector<Attachment> attachments;
    std::vector<std::unique_ptr<Element>> pushed; // navigation container: pushed screens, bottom first
    Environment environment;           // as resolved for this element's own content

    LayoutSlot layout;

    // Runtime bookkeeping
    Environment inherited;                                   // as handed in by the parent
    std::unique_ptr<ViewInstance> instance;                  // view elements: the value built last
    std::vector<std::shared_ptr<detail::SlotBase>> slots;    // view elements: state in declaration order
    std::vector<std::shared_ptr<ObservableObject>> holding;  // objects this view is subscribed to
    std::vector<ChangeWatch> watched;                        // values recorded for onChange / animation
    bool dirty = false;
    bool dirtyBelow = false;
    bool appeared = false;
    bool presented = false;                                  // sheet content: currently presented
};

} // namespace ui
