/*
 * Finds the frontmost element under a point by a depth-first walk that visits what is drawn last
 * first. For each element the order is overlays, toolbar items, children, backgrounds and finally
 * the element itself, and the first hit ends the search. A tap lookup then climbs from that hit to
 * the nearest ancestor that reacts to taps, so the text inside a button leads to the button.
 */
#include "ui/HitTesting.hpp"

#include <algorithm>
#include <functional>

namespace ui {
namespace {

bool inFrame(const Element& e, Point p) { return e.layout.valid && e.layout.frame.contains(p); }

// Only forEach and group may stand between the element and the list. A button inside another
// container in a row is not the row's button and keeps its own frame.
bool isListRow(const Element& e) {
    for (const Element* up = e.parent; up; up = up->parent) {
        if (up->kind() == Kind::list) return true;
        if (up->kind() != Kind::forEach && up->kind() != Kind::group) return false;
    }
    return false;
}

// A list row's button covers the row from one edge of the list to the other.
Rect tapFrame(const Element& e) {
    Rect frame = e.layout.frame;
    if (e.kind() != Kind::button || !isListRow(e)) return frame;
    const Element* list = e.parent;
    while (list->kind() != Kind::list) list = list->parent;
    if (!list->layout.valid) return frame;
    // Only the horizontal extent is widened: a button at x 16, y 100, 80 by 44, in a list at x 0
    // and 320 wide, is tapped across x 0 to 320 and y 100 to 144.
    return {{list->layout.frame.minX(), frame.minY()}, {list->layout.frame.size.width, frame.size.height}};
}

bool draws(const Element& e) {
    switch (e.kind()) {
    case Kind::text:
    case Kind::image:
    case Kind::shape:
    case Kind::divider:
    case Kind::list:
    case Kind::progressView:
    case Kind::map: return true;
    default: return isControl(e) || e.modifier<mod::Background>() != nullptr;
    }
}

// Whether the element itself takes the pointer at `p`: where it draws, a control across its tap
// frame, a scroll view or a view with a content shape across its frame.
bool takesPointer(const Element& e, Point p) {
    if (!e.layout.valid) return false;
    if (isControl(e)) return tapFrame(e).contains(p);
    if (scrolls(e) || e.modifier<mod::ContentShape>()) return inFrame(e, p);
    return draws(e) && inFrame(e, p);
}

// Attachments are stored back to front, hence the reversal.
std::vector<const Element*> frontToBack(const Element& e, AttachmentRole role) {
    std::vector<const Element*> out;
    for (const auto& a : e.attachments)
        if (a.role == role) out.push_back(a.element.get());
    std::reverse(out.begin(), out.end());
    return out;
}

double zIndexOf(const Element& e) {
    auto* z = e.modifier<mod::ZIndex>();
    return z ? z->value : 0;
}

std::vector<const Element*> childrenFrontToBack(const Element& e) {
    std::vector<const Element*> out;
    // Only the visible screen is searched, so screens beneath it in the navigation get no hits.
    if (e.kind() == Kind::navigationView) {
        for (auto* item : frontToBack(e, AttachmentRole::toolbarItem)) out.push_back(item);
        if (auto* screen = e.visibleScreen()) out.push_back(screen);
        return out;
    }
    for (const auto& child : e.children) out.push_back(child.get());
    // The sort has to be stable so that siblings of equal z-index keep their order and the later
    // one ends in front. Children A, B, C with z 0, 1, 0 sort to A, C, B and are searched as B, C,
    // A.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return zIndexOf(*a) < zIndexOf(*b); });
    std::reverse(out.begin(), out.end());
    return out;
}

const Element* find(const Element& e, Point p, bool taps);

const Element* findIn(const std::vector<const Element*>& elements, Point p, bool taps) {
    for (auto* element : elements)
        if (auto* found = find(*element, p, taps)) return found;
    return nullptr;
}

const Element* find(const Element& e, Point p, bool taps) {
    // For taps a disabled element drops out with all it contains, and the search goes on to what
    // lies behind it.
    if (taps && !e.environment.enabled) return nullptr;
    if (auto* opacity = e.modifier<mod::Opacity>(); opacity && opacity->value <= 0) return nullptr;
    // Content scrolled out of the frame is not reachable. Other containers do not cut off their
    // children, which can be hit outside the parent's frame.
    if (scrolls(e) && !inFrame(e, p)) return nullptr;
    if (auto* found = findIn(frontToBack(e, AttachmentRole::overlay), p, taps)) return found;
    // A screen's toolbar items are attached where the screen declares them but drawn in the
    // navigation bar, over everything else of the screen.
    if (auto* found = findIn(frontToBack(e, AttachmentRole::toolbarItem), p, taps)) return found;
    if (auto* found = findIn(childrenFrontToBack(e), p, taps)) return found;
    if (auto* found = findIn(frontToBack(e, AttachmentRole::background), p, taps)) return found;
    if (auto* found = findIn(frontToBack(e, AttachmentRole::listRowBackground), p, taps))
        return found;
    return takesPointer(e, p) ? &e : nullptr;
}

} // namespace

bool isControl(const Element& e) {
    switch (e.kind()) {
    case Kind::button:
    case Kind::navigationLink:
    case Kind::textField:
    case Kind::secureField:
    case Kind::textEditor:
    case Kind::datePicker: return true;
    default: return false;
    }
}

bool scrolls(const Element& e) { return e.kind() == Kind::scrollView || e.kind() == Kind::list; }

bool takesTaps(const Element& e) { return isControl(e) || e.modifier<mod::OnTap>() != nullptr; }

const Element* pointerTarget(const Element& root, Point point, bool taps) { return find(root, point, taps); }

const Element* tapTarget(const Element& root, Point point) {
    // The climb ends after root, so handlers on root's own ancestors are not considered.
    for (const Element* e = pointerTarget(root, point, true); e; e = e == &root ? nullptr : e->parent)
        if (takesTaps(*e)) return e;
    return nullptr;
}

} // namespace ui
