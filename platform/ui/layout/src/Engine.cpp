/*
 * Measures and places elements by walking their modifiers from the outermost down to the
 * primitive. measure tells what size an element takes for a proposal and remembers the answer for
 * the current pass. place then settles the rectangles, writing one per level into
 * Geometry::levels, and measures inner levels again where their offer may have changed. Level 0 is
 * the primitive and level n belongs to modifiers[n - 1]. The Geometry lives in the element's
 * layout cache, and its answers and child list are dropped when the pass number changes.
 */
#include "Engine.hpp"

#include "Prefetch.hpp"

#include <algorithm>
#include <cmath>

namespace ui::layout {
namespace {

// Slack that lets an edge left slightly short by rounding still count as reaching the safe area.
constexpr double edgeTolerance = 0.5;

// An open axis stays open, and padding larger than the offer leaves 0 rather than a negative
// length: insets of 16 on both sides turn 100 into 68 and 20 into 0.
Proposal inset(Proposal p, const EdgeInsets& e) {
    auto shrink = [](std::optional<double> v, double by) -> std::optional<double> {
        if (!v)
            return v;
        return std::max(0.0, *v - by);
    };
    return {shrink(p.width, e.leading + e.trailing), shrink(p.height, e.top + e.bottom)};
}

// What a flexible or fixed frame proposes to its content on one axis.
std::optional<double> frameProposal(std::optional<double> fixed, std::optional<double> min, std::optional<double> ideal,
                                    std::optional<double> max, std::optional<double> proposed) {
    if (fixed)
        return fixed;
    if (!proposed)
        return ideal;
    double v = *proposed;
    // The minimum is applied last and wins over a smaller maximum: an offer of 50 with a maximum
    // of 80 and a minimum of 100 gives 100.
    if (max)
        v = std::min(v, *max);
    if (min)
        v = std::max(v, *min);
    return v;
}

// The frame's own size on one axis, from what it was offered and what its content chose: the
// content's size, pushed up to the minimum and out to the maximum as far as the offer goes.
double frameLength(std::optional<double> fixed, std::optional<double> min, std::optional<double> ideal,
                   std::optional<double> max, std::optional<double> proposed, double child) {
    if (fixed)
        return *fixed;
    if (!min && !max)
        return child;
    double offered = proposed ? *proposed : (ideal ? *ideal : child);
    double length = child;
    // With just a minimum of 100 and an offer of 200, content of 50 gives 100 and content of 300
    // gives 200.
    if (min)
        length = std::max(*min, std::min(length, offered));
    // The maximum makes the frame grow with the offer: content of 50, offered 200 with a maximum
    // of 120, gives 120.
    if (max)
        length = std::min(*max, std::max(length, offered));
    return length;
}

Proposal frameProposal(const Frame& f, Proposal p) {
    return {frameProposal(f.width, f.minWidth, f.idealWidth, f.maxWidth, p.width),
            frameProposal(f.height, f.minHeight, f.idealHeight, f.maxHeight, p.height)};
}

Size frameSize(const Frame& f, Proposal p, Size child) {
    return {frameLength(f.width, f.minWidth, f.idealWidth, f.maxWidth, p.width, child.width),
            frameLength(f.height, f.minHeight, f.idealHeight, f.maxHeight, p.height, child.height)};
}

// Leaving an axis open asks the content for its own preferred length there, whatever was offered.
Proposal fixedProposal(const mod::FixedSize& fixed, Proposal p) {
    return {fixed.horizontal ? std::nullopt : p.width, fixed.vertical ? std::nullopt : p.height};
}

// The size an aspect-ratio modifier offers its content: the ratio fitted into, or filling, the offer.
Size aspectSize(double ratio, ContentMode mode, Proposal p, Size ideal) {
    // Written as a negated comparison so that NaN is caught along with zero and negative ratios.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return ideal;
    double w = p.width.value_or(ideal.width);
    double h = p.height.value_or(ideal.height);
    if (!p.width && !p.height)
        return ideal.width > 0 ? Size{ideal.width, ideal.width / ratio} : ideal;
    if (!p.width || !std::isfinite(w))
        return {h * ratio, h};
    if (!p.height || !std::isfinite(h))
        return {w, w / ratio};
    // An offer of 200 by 100 at ratio 1 is limited by its height, so fit gives 100 by 100 and fill
    // gives 200 by 200.
    bool widthLimits = w / h < ratio;
    bool fit = mode == ContentMode::fit;
    if (widthLimits == fit)
        return {w, w / ratio};
    return {h * ratio, h};
}

} // namespace

const Size* Memo::find(const Proposal& p) const {
    // count covers all answers, including those in `more`, so it is capped at the size of the
    // inline array.
    for (std::size_t i = 0; i < std::min(count, held); ++i)
        if (first[i].proposal == p)
            return &first[i].size;
    // A pointer into this vector can be invalidated by the next add, so callers should copy the
    // size at once, as measure does.
    for (const Answer& a : more)
        if (a.proposal == p)
            return &a.size;
    return nullptr;
}

void Memo::add(const Proposal& p, Size s) {
    if (count < held)
        first[count] = {p, s};
    else
        more.push_back({p, s});
    ++count;
}

void Memo::clear() {
    // The inline answers stay in place but are out of reach, since find reads just the first count
    // of them.
    count = 0;
    more.clear();
}

// Creates the geometry on first use. The cast relies on the cache holding nothing but a Geometry.
Geometry& geometryOf(Element& element) {
    if (!element.layout.cache)
        element.layout.cache = std::make_shared<Geometry>();
    return *static_cast<Geometry*>(element.layout.cache.get());
}

// Does not create anything, so the result is null for an element that has no geometry yet.
const Geometry* findGeometry(const Element& element) {
    return static_cast<const Geometry*>(element.layout.cache.get());
}

namespace {

void appendLayoutChildren(Element& container, std::vector<Element*>& out) {
    for (auto& child : container.children) {
        // A group or forEach without modifiers has no box of its own, so its children join the
        // container's list in place, at any depth. With modifiers it stays a single child, because
        // those apply to it as a whole.
        bool transparent = (child->kind() == Kind::group || child->kind() == Kind::forEach) && child->modifiers.empty();
        if (transparent)
            appendLayoutChildren(*child, out);
        else if (child->kind() != Kind::empty || !child->modifiers.empty())
            out.push_back(child.get());
    }
}

} // namespace

std::vector<Element*> layoutChildren(Element& container) {
    std::vector<Element*> out;
    appendLayoutChildren(container, out);
    return out;
}

// A child larger than the space gets a negative offset and overhangs: centred in 100, a width of
// 120 starts 10 before the edge.
Point aligned(Size child, Rect within, Alignment alignment) {
    double x = within.minX();
    if (alignment.horizontal == HorizontalAlignment::center)
        x += (within.size.width - child.width) / 2;
    else if (alignment.horizontal == HorizontalAlignment::trailing)
        x += within.size.width - child.width;
    double y = within.minY();
    if (alignment.vertical == VerticalAlignment::center)
        y += (within.size.height - child.height) / 2;
    else if (alignment.vertical == VerticalAlignment::bottom || alignment.vertical == VerticalAlignment::lastTextBaseline)
        y += within.size.height - child.height;
    return {x, y};
}

double defaultSpacing() { return 8; }
double defaultPadding() { return 16; }

namespace {

// The element's geometry with what belongs to an earlier pass forgotten.
Geometry& passGeometry(Element& e, unsigned pass) {
    Geometry& g = geometryOf(e);
    if (g.pass != pass) {
        g.pass = pass;
        g.memo.clear();
        g.childrenListed = false;
    }
    return g;
}

} // namespace

Size Engine::measure(Element& e, Proposal p) {
    // Fetching the geometry through passGeometry drops answers from an earlier pass before the
    // lookup, as the content may have changed since.
    Geometry& g = passGeometry(e, pass);
    if (const Size* known = g.memo.find(p))
        return *known;
    Size size = measureLevel(e, e.modifiers.size(), p);
    g.memo.add(p, size);
    return size;
}

// The list is built once per pass and returned by reference into the container's geometry, so it
// is overwritten when a later pass rebuilds it.
const std::vector<Element*>& Engine::children(Element& container) {
    Geometry& g = passGeometry(container, pass);
    if (!g.childrenListed) {
        g.children.clear(); // keeps its room for the next pass
        appendLayoutChildren(container, g.children);
        g.childrenListed = true;
    }
    prefetchChildren(g.children); // the caller goes through them next
    return g.children;
}

void Engine::place(Element& e, Rect r, Proposal p) {
    Geometry& g = geometryOf(e);
    // Each level gets a rectangle up front and the list gets exactly one more entry than there are
    // modifiers, which the damage walk checks for.
    g.levels.assign(e.modifiers.size() + 1, r);
    g.safeArea = safe;
    placeLevel(e, e.modifiers.size(), r, p);
    // Read back after placing, because the outermost level may have grown into the safe area and
    // no longer equal r.
    e.layout.frame = g.levels.back();
    e.layout.valid = true;
}

Size Engine::measureLevel(Element& e, std::size_t level, Proposal p) {
    if (level == 0)
        return measurePrimitive(e, p);
    const auto& value = e.modifiers[level - 1]->value;
    if (const auto* padding = std::get_if<mod::Padding>(&value)) {
        Size inner = measureLevel(e, level - 1, inset(p, padding->insets));
        const auto& i = padding->insets;
        return {inner.width + i.leading + i.trailing, inner.height + i.top + i.bottom};
    }
    if (const auto* frame = std::get_if<mod::Frame>(&value))
        return frameSize(*frame, p, measureLevel(e, level - 1, frameProposal(*frame, p)));
    if (const auto* fixed = std::get_if<mod::FixedSize>(&value)) {
        Size inner = measureLevel(e, level - 1, fixedProposal(*fixed, p));
        return inner;
    }
    if (const auto* aspect = std::get_if<mod::AspectRatio>(&value)) {
        // The content is asked first without an offer, to learn its own size and, where no ratio
        // is given, its own proportions; a zero height falls back to 1. It is then measured again
        // with the fitted size.
        Size ideal = measureLevel(e, level - 1, {});
        double ratio = aspect->ratio.value_or(ideal.height > 0 ? ideal.width / ideal.height : 1);
        return measureLevel(e, level - 1, Proposal::of(aspectSize(ratio, aspect->mode, p, ideal)));
    }
    return measureLevel(e, level - 1, p);
}

Rect extendedIntoSafeArea(Rect r, Edge edges, Rect window, EdgeInsets safe) {
    // Each edge that reaches the safe area's edge moves out to the window's edge.
    double minX = r.minX(), minY = r.minY(), maxX = r.maxX(), maxY = r.maxY();
    // With a window starting at 0 and a top inset of 40, a rectangle starting at 40 is moved up to
    // 0, while one starting at 60 stays. The min keeps an edge that is already outside the window.
    if (contains(edges, Edge::top) && minY <= window.minY() + safe.top + edgeTolerance)
        minY = std::min(minY, window.minY());
    if (contains(edges, Edge::bottom) && maxY >= window.maxY() - safe.bottom - edgeTolerance)
        maxY = std::max(maxY, window.maxY());
    if (contains(edges, Edge::leading) && minX <= window.minX() + safe.leading + edgeTolerance)
        minX = std::min(minX, window.minX());
    if (contains(edges, Edge::trailing) && maxX >= window.maxX() - safe.trailing - edgeTolerance)
        maxX = std::max(maxX, window.maxX());
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

void Engine::placeAttachment(Element& owner, std::size_t modifierIndex, Rect r, Alignment alignment) {
    for (auto& attachment : owner.attachments) {
        if (attachment.modifierIndex != modifierIndex || !attachment.element)
            continue;
        if (attachment.role != AttachmentRole::background && attachment.role != AttachmentRole::overlay)
            continue;
        Element& view = *attachment.element;
        // A background that ignores the safe area is offered the area it reaches into.
        Rect offered = r;
        if (const auto* ignores = view.modifier<mod::IgnoresSafeArea>())
            offered = extendedIntoSafeArea(r, ignores->edges, window, safe);
        // An attached view is offered the space but may choose another size, and it has no
        // influence on the size of its owner.
        Size size = measure(view, Proposal::of(offered.size));
        place(view, {aligned(size, offered, alignment), size});
    }
}

void Engine::placeLevel(Element& e, std::size_t level, Rect r, Proposal p) {
    Geometry& g = geometryOf(e);
    g.levels[level] = r;
    if (level == 0) {
        placePrimitive(e, r, p);
        return;
    }
    const std::size_t index = level - 1;
    const auto& value = e.modifiers[index]->value;
    if (const auto* padding = std::get_if<mod::Padding>(&value)) {
        const auto& i = padding->insets;
        // The insets come off both the rectangle and the proposal, so the content is placed under
        // the same offer it was measured with.
        placeLevel(e, index, {{r.minX() + i.leading, r.minY() + i.top},
                              {std::max(0.0, r.size.width - i.leading - i.trailing),
                               std::max(0.0, r.size.height - i.top - i.bottom)}},
                   inset(p, i));
        return;
    }
    if (const auto* frame = std::get_if<mod::Frame>(&value)) {
        // A frame offers its content its own placed size: a text in a frame that its maximum
        // capped shows the lines that fit there, not the ones it was measured with unlimited.
        Proposal offered = frameProposal(*frame, Proposal::of(r.size));
        Size inner = measureLevel(e, index, offered);
        placeLevel(e, index, {aligned(inner, r, frame->alignment), inner}, offered);
        return;
    }
    if (const auto* fixed = std::get_if<mod::FixedSize>(&value)) {
        Proposal offered = fixedProposal(*fixed, p);
        Size inner = measureLevel(e, index, offered);
        placeLevel(e, index, {aligned(inner, r, Alignment::center), inner}, offered);
        return;
    }
    if (const auto* aspect = std::get_if<mod::AspectRatio>(&value)) {
        Size ideal = measureLevel(e, index, {});
        double ratio = aspect->ratio.value_or(ideal.height > 0 ? ideal.width / ideal.height : 1);
        // Works from the placed size rather than from p, so the ratio is kept inside the rectangle
        // the element really got.
        Size inner = aspectSize(ratio, aspect->mode, Proposal::of(r.size), ideal);
        placeLevel(e, index, {aligned(inner, r, Alignment::center), inner}, Proposal::of(inner));
        return;
    }
    if (const auto* ignores = std::get_if<mod::IgnoresSafeArea>(&value)) {
        Rect extended = extendedIntoSafeArea(r, ignores->edges, window, safe);
        // Replaces the rectangle stored on entry, so modifiers further out that copy the level
        // below them cover the extended area too.
        g.levels[level] = extended;
        // Content that fills what it is offered grows with the extended rectangle.
        Size inner = measureLevel(e, index, Proposal::of(extended.size));
        placeLevel(e, index, {aligned(inner, extended, Alignment::center), inner}, Proposal::of(extended.size));
        return;
    }
    if (const auto* background = std::get_if<mod::Background>(&value)) {
        // The content goes first because it may reach into the safe area, and this level then
        // takes over its rectangle. The attached view is still laid out from r.
        placeLevel(e, index, r, p);
        g.levels[level] = g.levels[index];
        placeAttachment(e, index, extendedIntoSafeArea(r, background->ignoresSafeAreaEdges, window, safe), background->alignment);
        return;
    }
    if (const auto* overlay = std::get_if<mod::Overlay>(&value)) {
        placeLevel(e, index, r, p);
        g.levels[level] = g.levels[index];
        placeAttachment(e, index, r, overlay->alignment);
        return;
    }
    // Modifiers without geometry of their own cover what they wrap (also when it reached into
    // the safe area).
    placeLevel(e, index, r, p);
    // Has to follow the inner call, which may change levels[index]; copied earlier, it would still
    // hold the rectangle set in place.
    g.levels[level] = g.levels[index];
}

} // namespace ui::layout
