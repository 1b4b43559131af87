#include "Engine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui::layout {
namespace {

double along(Size s, bool vertical) { return vertical ? s.height : s.width; }
double across(Size s, bool vertical) { return vertical ? s.width : s.height; }

Proposal make(std::optional<double> main, std::optional<double> cross, bool vertical) {
    return vertical ? Proposal{cross, main} : Proposal{main, cross};
}

// Stacks say their spacing; other containers of several children stack them with the default.
double spacingOf(const Element& stack) {
    const auto* props = std::get_if<StackProps>(&stack.node.base().props);
    return props && props->spacing ? *props->spacing : defaultSpacing();
}

Alignment alignmentOf(const Element& stack) {
    const auto* props = std::get_if<StackProps>(&stack.node.base().props);
    return props ? props->alignment : Alignment::center;
}

} // namespace

// Children share the stack's length by flexibility: the least flexible child is offered its
// share first, and what it does not take goes to the ones after it. Spacers give way to the
// others (only their minimum lengths are held back for them) and then take what is left.
// Measuring a child shares out its own stacks on top of this one's working space, so it is
// reached by index across those calls.
std::size_t Engine::distribute(const std::vector<Element*>& children, Proposal p, bool vertical,
                               double spacing) {
    const std::size_t base = shares.size();
    const std::size_t count = children.size();
    if (count == 0)
        return base;
    shares.resize(base + count);
    auto offer = [&](std::size_t i, Proposal proposal) {
        Size size = measure(*children[i], proposal);
        shares[base + i] = {proposal, size};
        return size;
    };
    std::optional<double> length = vertical ? p.height : p.width;
    std::optional<double> cross = vertical ? p.width : p.height;
    if (!length || !std::isfinite(*length)) {
        for (std::size_t i = 0; i < count; ++i)
            offer(i, make(length, cross, vertical));
        return base;
    }
    auto isSpacer = [&](std::size_t i) { return children[i]->kind() == Kind::spacer; };
    const std::size_t first = offers.size();
    offers.resize(first + count);
    double heldForSpacers = 0;
    double wanted = spacing * double(count - 1);
    std::size_t spacers = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double least = along(measure(*children[i], make(0.0, cross, vertical)), vertical);
        const Proposal open = make(std::numeric_limits<double>::infinity(), cross, vertical);
        Size openSize = measure(*children[i], open);
        offers[first + i] = {least, {open, openSize}, i};
        wanted += along(openSize, vertical);
        if (isSpacer(i)) {
            heldForSpacers += least;
            ++spacers;
        }
    }
    // Room for what every child takes without a limit: each has that, so a stack offered its own
    // answer answers the same (equal shares could cut a needy child served before a modest one).
    if (wanted <= *length) {
        for (std::size_t i = 0; i < count; ++i)
            shares[base + i] = offers[first + i].open;
        offers.resize(first);
        return base;
    }
    auto servedBefore = [&](const Offer& a, const Offer& b) {
        if (isSpacer(a.index) != isSpacer(b.index))
            return isSpacer(b.index);
        return along(a.open.size, vertical) - a.least < along(b.open.size, vertical) - b.least;
    };
    // Insertion sort: stable and in place, for the few children a stack shares out.
    for (std::size_t k = first + 1; k < first + count; ++k)
        for (std::size_t j = k; j > first && servedBefore(offers[j], offers[j - 1]); --j)
            std::swap(offers[j], offers[j - 1]);
    double remaining = *length - spacing * double(count - 1);
    std::size_t others = count - spacers;
    for (std::size_t k = first; k < first + count; ++k) {
        std::size_t i = offers[k].index;
        double share = isSpacer(i) ? remaining / double(spacers--) : (remaining - heldForSpacers) / double(others--);
        remaining -= along(offer(i, make(std::max(0.0, share), cross, vertical)), vertical);
    }
    offers.resize(first);
    return base;
}

Size Engine::measureStack(Element& e, Proposal p, bool vertical) {
    const auto& children = this->children(e);
    double spacing = spacingOf(e);
    double main = children.empty() ? 0 : spacing * double(children.size() - 1);
    double crossLength = 0;
    std::size_t base = distribute(children, p, vertical, spacing);
    for (std::size_t i = base; i < shares.size(); ++i) {
        main += along(shares[i].size, vertical);
        crossLength = std::max(crossLength, across(shares[i].size, vertical));
    }
    shares.resize(base);
    return vertical ? Size{crossLength, main} : Size{main, crossLength};
}

// Along its axis the children are shared out again as they were when the stack was measured with
// `p` (a share of a smaller answer could wrap a text anew); across it each child is offered the
// stack's own size, so cells of a row fill the row's height.
void Engine::placeStack(Element& e, Rect r, Proposal p, bool vertical) {
    const auto& children = this->children(e);
    double spacing = spacingOf(e);
    (vertical ? p.width : p.height) = across(r.size, vertical);
    std::size_t base = distribute(children, p, vertical, spacing);
    Alignment alignment = alignmentOf(e);
    double cursor = vertical ? r.minY() : r.minX();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Share share = shares[base + i]; // a copy: placing the child shares out its stacks
        Size s = share.size;
        Rect lane = vertical ? Rect{{r.minX(), cursor}, {r.size.width, s.height}}
                             : Rect{{cursor, r.minY()}, {s.width, r.size.height}};
        place(*children[i], {aligned(s, lane, alignment), s}, share.proposal);
        cursor += along(s, vertical) + spacing;
    }
    shares.resize(base);
}

Size Engine::measureOverlay(Element& e, Proposal p) {
    Size size;
    for (Element* child : children(e)) {
        Size s = measure(*child, p);
        size = {std::max(size.width, s.width), std::max(size.height, s.height)};
    }
    return size;
}

// Each child is offered what the container was offered, and aligned within the container's frame.
void Engine::placeOverlay(Element& e, Rect r, Proposal p) {
    Alignment alignment = alignmentOf(e);
    for (Element* child : children(e)) {
        Size s = measure(*child, p);
        place(*child, {aligned(s, r, alignment), s}, p);
    }
}

} // namespace ui::layout
