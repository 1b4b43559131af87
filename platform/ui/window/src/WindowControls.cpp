/*
 * Turns window input events into changes of the element tree: a tap focuses, opens or activates
 * its target, a drag or wheel moves a scroll view or map, and a zooming wheel rescales a map.
 * Input goes to one active root; handle returns early when there is none, so the steps it calls
 * dereference activeRoot() unchecked. Scroll offsets live in the elements' layout and need a
 * relayout after a change, while a map's region is set through its props inside runtime.perform.
 * followTree brings this state back in line with a tree that has changed.
 */
#include "ui/WindowControls.hpp"

#include "TreeWalk.hpp"
#include "ui/HitTesting.hpp"
#include "ui/layout/MapLayer.hpp"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

bool attachedTo(const Element& e, const Element& owner) {
    return std::any_of(owner.attachments.begin(), owner.attachments.end(),
                       [&](const auto& a) { return a.element.get() == &e; });
}

// The scroll views and maps whose content the pointer's target at `at` lies in, innermost first
// (a background or overlay of one lies beside its content, not in it).
std::vector<const Element*> draggablesAt(const Element& root, Point at) {
    std::vector<const Element*> out;
    const Element* from = nullptr;
    // Climbs from the hit element to `root` and no further, so nothing above the active root
    // scrolls. `from` is the element just left, which tells whether the climb arrived through an
    // attachment.
    for (const Element* e = pointerTarget(root, at, false); e; from = e, e = e == &root ? nullptr : e->parent)
        if ((scrolls(*e) || e->kind() == Kind::map) && !(from && attachedTo(*from, *e)))
            out.push_back(e);
    return out;
}

// How far the content of a scroll view or list can move along each axis (content that fits: not
// at all).
Size scrollRange(const Element& scroller) {
    if (!scroller.layout.valid) return {};
    auto axes = std::uint8_t(scroller.kind() == Kind::list ? Axis::vertical : scroller.props<ScrollProps>().axes);
    Size frame = scroller.layout.frame.size, inner = scroller.layout.contentSize;
    // Content 900 high in a frame of 600 gives 300; content of 500 gives 0, never a negative
    // range, which std::clamp in clampTo could not take.
    return {axes & std::uint8_t(Axis::horizontal) ? std::max(0.0, inner.width - frame.width) : 0,
            axes & std::uint8_t(Axis::vertical) ? std::max(0.0, inner.height - frame.height) : 0};
}

Point clampTo(Point offset, Size range) {
    return {std::clamp(offset.x, 0.0, range.width), std::clamp(offset.y, 0.0, range.height)};
}

// The back button sits at the leading end of the navigation bar, the bar's first 44 points.
bool onBackButton(const Element* container, Point at) {
    // False for a null container is what lets tap dereference `back` after this test.
    if (!container || !container->layout.valid) return false;
    const Rect& f = container->layout.frame;
    return Rect{f.origin, {76, 44}}.contains(at);
}

} // namespace

WindowControls::WindowControls(Runtime& rt) : runtime(rt) {}

// The last sheet takes the input while one is presented, else the main root.
const Element* WindowControls::activeRoot() const {
    auto sheets = runtime.sheets();
    return sheets.empty() ? runtime.root() : sheets.back();
}

Element* WindowControls::element(std::optional<std::uint64_t> uid) const {
    return uid ? runtime.find(*uid) : nullptr;
}

Point WindowControls::scrollOffset(const Element& scrollView) const { return scrollView.layout.scrollOffset; }

void WindowControls::handle(const InputEvent& event) {
    const Element* root = activeRoot();
    if (!root) return;
    if (auto* press = std::get_if<PressBegan>(&event)) {
        auto* target = tapTarget(*root, {press->x, press->y});
        if (target && (target->kind() == Kind::button || target->kind() == Kind::navigationLink))
            pressedControl = target->uid;
        else
            pressedControl.reset();
    } else if (std::holds_alternative<PressCancelled>(event)) {
        pressedControl.reset();
    } else if (auto* t = std::get_if<Tap>(&event)) {
        pressedControl.reset();
        tap({t->x, t->y});
    } else if (auto* drag = std::get_if<Drag>(&event)) {
        // Content follows the pointer, so the offset moves against the drag. The start point picks
        // the target, even when the pointer has since left it.
        scroll({drag->startX, drag->startY}, -drag->dx, -drag->dy);
    } else if (auto* wheel = std::get_if<Wheel>(&event)) {
        // A zooming wheel that finds no map to zoom scrolls instead.
        if (!wheel->zoom || !zoomMap({wheel->x, wheel->y}, wheel->dy))
            scroll({wheel->x, wheel->y}, wheel->dx, wheel->dy);
    } else if (auto* k = std::get_if<KeyPress>(&event)) {
        key(*k);
    } else if (auto* text = std::get_if<TextInput>(&event)) {
        edit([&](TextEditingModel& m) { m.insert(text->text); });
    } else if (auto* paste = std::get_if<Paste>(&event)) {
        edit([&](TextEditingModel& m) { m.insert(paste->text); });
    }
}

void WindowControls::tap(Point at) {
    // With a sheet presented the back button is out of play, as the sheet is the active root.
    const Element* back = runtime.sheets().empty() ? runtime.backTarget() : nullptr;
    if (onBackButton(back, at)) return runtime.goBack(*back);
    auto* target = tapTarget(*activeRoot(), at);
    if (!target) return;
    switch (target->kind()) {
    case Kind::textField:
    case Kind::secureField:
    case Kind::textEditor: focusOn(target); break;
    case Kind::datePicker: openCalendarOf(*target); break;
    default: runtime.activate(*target); break;
    }
}

void WindowControls::scroll(Point at, double dx, double dy) {
    // The larger movement picks the axis that must have room; a tie counts as vertical.
    bool horizontal = std::abs(dx) > std::abs(dy);
    for (const Element* target : draggablesAt(*activeRoot(), at)) {
        if (target->kind() == Kind::map) {
            pan(*target, dx, dy);
            return;
        }
        Size range = scrollRange(*target);
        if ((horizontal ? range.width : range.height) <= 0) continue; // the outer one may scroll
        Point now = scrollOffset(*target);
        // The walk yields const elements, so the writable one is looked up by uid. Both axes are
        // applied, and one without range clamps to 0. A scroller already at its end still consumes
        // the movement.
        runtime.find(target->uid)->layout.scrollOffset = clampTo({now.x + dx, now.y + dy}, range);
        runtime.relayout();
        return;
    }
}

bool WindowControls::zoomMap(Point at, double dy) {
    const auto& zoom = mapLayer().zoom;
    auto draggables = draggablesAt(*activeRoot(), at);
    // Only the innermost draggable counts: a scroll view inside a map keeps the wheel from zooming
    // that map.
    if (!zoom || draggables.empty() || draggables.front()->kind() != Kind::map) return false;
    const Element& map = *draggables.front();
    const auto& props = map.props<MapProps>();
    Rect frame = map.layout.frame;
    // Revealing content further down zooms out; 200 points of wheel halve or double the span.
    MapRegion region = zoom(props.region.get(), frame.size, std::exp2(-dy / 200),
                            {at.x - frame.minX(), at.y - frame.minY()});
    runtime.perform([&] { props.region.set(region); });
    return true;
}

void WindowControls::pan(const Element& map, double dx, double dy) {
    const auto& props = map.props<MapProps>();
    Size size = map.layout.frame.size;
    // A map without a size would make the divisions below meaningless.
    if (size.width <= 0 || size.height <= 0) return;
    MapRegion region = props.region.get();
    if (const auto& projected = mapLayer().pan) {
        // (dx, dy) moves the offset; the content goes the other way.
        region = projected(region, size, -dx, -dy);
    } else {
        // Moves by the same share of the span as of the frame: dy 100 on a height of 400 with a
        // span of 2 degrees goes 0.5 degrees south.
        region.center.latitude =
            std::clamp(region.center.latitude - dy / size.height * region.span.latitudeDelta, -85.0, 85.0);
        double lon = region.center.longitude + dx / size.width * region.span.longitudeDelta;
        // Wraps across the date line: 181 becomes -179.
        region.center.longitude = std::remainder(lon, 360.0);
    }
    runtime.perform([&] { props.region.set(region); });
}

void WindowControls::followTree() {
    // The pressed control is kept as a uid, not a pointer, so one that has left the tree is
    // noticed here.
    if (!element(pressedControl)) pressedControl.reset();
    if (openCalendar && !element(openCalendar->picker)) openCalendar.reset();
    // Content that shrank under its offset scrolls back into view.
    bool moved = false;
    auto clamp = [&](const Element& e) {
        if (!scrolls(e)) return;
        Point& offset = runtime.find(e.uid)->layout.scrollOffset;
        Point clamped = clampTo(offset, scrollRange(e));
        moved = moved || clamped != offset;
        offset = clamped;
    };
    // visitVisible does not enter sheets, so they are walked as roots of their own beside the main
    // one.
    std::vector<Element*> roots = runtime.sheets();
    if (runtime.root()) roots.insert(roots.begin(), runtime.root());
    for (const Element* root : roots) visitVisible(*root, clamp);
    // One relayout serves all the offsets corrected above, and focus is followed only after it.
    if (moved) runtime.relayout();
    followFocus();
}

} // namespace ui
