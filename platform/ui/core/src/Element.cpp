/*
 * Tears an element down and answers read-only questions about its subtree. Destruction first cuts
 * the links that lead back to the element from observed objects and slots, then frees the
 * subtrees. The lookups hand out borrowed pointers, and null, `void` or an empty string when
 * nothing matches.
 */
#include "ui/Element.hpp"

#include "ui/Runtime.hpp"

namespace ui {

Element::Element(Runtime& rt, Element* parentElement, std::size_t index, Node n)
    : runtime(rt), parent(parentElement), position(index), uid(rt.nextUid()), node(std::move(n)) {}

Element::~Element() {
    for (auto& object : holding) {
        object->removeHolder(this);
    }
    for (auto& slot : slots) {
        slot->owner = nullptr;
    }
    // Children go before the value that built them, inner values first, as a tree is torn down.
    pushed.clear();
    attachments.clear();
    children.clear();
    instance.reset();
}

const Element* Element::attachment(AttachmentRole role, std::size_t slot) const {
    for (const auto& a : attachments) {
        if (a.role == role && a.slot == slot) {
            return a.element.get();
        }
    }
    return nullptr;
}

const Element* Element::visibleScreen() const {
    if (!pushed.empty()) {
        return pushed.back().get();
    }
    return children.empty() ? nullptr : children.front().get();
}

std::type_index Element::viewType() const {
    if (kind() == Kind::view) {
        return props<ViewProps>().spec->type;
    }
    return typeid(void);
}

// Depth-first search for the first non-empty text: a button holding an image and then "Save"
// yields "Save". Pushed screens and attachments are not searched.
std::string Element::textContent() const {
    if (kind() == Kind::text) {
        return props<TextProps>().text;
    }
    for (const auto& child : children) {
        std::string text = child->textContent();
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

} // namespace ui
