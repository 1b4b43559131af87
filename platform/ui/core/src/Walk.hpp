#pragma once

#include "ui/Element.hpp"

// Walks of the installed tree in tree order: an element, its children, then its attachments.
namespace ui::detail {

// Visits what is on screen under `e`: only the top screen of a navigation container, and no sheet
// content (sheets are layers of their own). `f` returns whether to descend into the element.
template <class F>
void walkVisible(const Element& e, F&& f) {
    if (!f(e)) {
        return;
    }
    if (e.kind() == Kind::navigationView) {
        if (const Element* screen = e.visibleScreen()) {
            walkVisible(*screen, f);
        }
    } else {
        for (const auto& child : e.children) {
            walkVisible(*child, f);
        }
    }
    for (const auto& a : e.attachments) {
        if (a.role != AttachmentRole::sheet) {
            walkVisible(*a.element, f);
        }
    }
}

// Calls `f` on the root of each subtree directly under `e`: children, attachments, pushed screens.
template <class F>
void forEachSubtree(Element& e, F&& f) {
    for (auto& child : e.children) {
        f(*child);
    }
    for (auto& a : e.attachments) {
        f(*a.element);
    }
    for (auto& screen : e.pushed) {
        f(*screen);
    }
}

// Visits every installed element under `e`, hidden screens and sheets included.
template <class F>
void walkAll(Element& e, F&& f) {
    f(e);
    forEachSubtree(e, [&](Element& sub) { walkAll(sub, f); });
}

// The attachment record of `e` in its parent, or null when `e` is not an attachment.
inline const Attachment* attachmentRecord(const Element& e) {
    if (!e.parent) {
        return nullptr;
    }
    for (const auto& a : e.parent->attachments) {
        if (a.element.get() == &e) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace ui::detail
