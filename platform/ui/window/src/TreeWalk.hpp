#pragma once

#include "ui/Element.hpp"

#include <functional>

namespace ui {

// Visits, in tree order, the elements a user can see under `root`: a navigation container's
// toolbar items and visible screen only, no presented sheets (they are roots of their own).
inline void visitVisible(const Element& root, const std::function<void(const Element&)>& visit) {
    visit(root);
    for (const auto& a : root.attachments)
        if (a.role == AttachmentRole::toolbarItem || a.role == AttachmentRole::background ||
            a.role == AttachmentRole::overlay)
            visitVisible(*a.element, visit);
    if (root.kind() == Kind::navigationView) {
        if (auto* screen = root.visibleScreen()) visitVisible(*screen, visit);
        return;
    }
    for (const auto& child : root.children) visitVisible(*child, visit);
}

} // namespace ui
