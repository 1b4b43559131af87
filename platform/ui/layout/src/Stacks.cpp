#include "Engine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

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
std::vector<Engine::Share> Engine::distribute(const std::vector<Element*>& children, Proposal p, bool vertical,
                                              double spacing) {
    std::vector<Share> shares(children.size());
    auto offer = [&](std::size_t i, Proposal proposal) {
        shares[i] = {proposal, measure(*children[i], proposal)};
        return shares[i].size;
    };
    if (children.empty())
        return shares;
    std::optional<double> length = vertical ? p.height : p.width;
    std::optional<double> cross = vertical ? p.width : p.height;
    if (!length || !std::isfinite(*length)) {
        for (std::size_t i = 0; i < children.size(); ++i)
            offer(i, make(length, cross, vertical));
        return shares;
    }
    std::vector<double> flexibility(children.size());
    std::vector<Share> unlimited(children.size());
    double heldForSpacers = 0;
    double wanted = spacing * double(children.size() - 1);
    std::size_t spacers = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        double least = along(measure(*children[i], make(0.0, cross, vertical)), vertical);
        const Proposal open = make(std::numeric_limits<double>::infinity(), cross, vertical);
        unlimited[i] = {open, measure(*children[i], open)};
        flexibility[i] = along(unlimited[i].size, vertical) - least;
        wanted += along(unlimited[i].size, vertical);
        if (children[i]->kind() == Kind::spacer) {
            heldForSpacers += least;
            ++spacers;
        }
    }
    // Room for what every child takes without a limit: each has that, so a stack offered its own
    // answer answers the same (equal shares could cut a needy child served before a modest one).
    if (wanted <= *length)
        return unlimited;
    auto isSpacer = [&](std::size_t i) { return children[i]->kind() == Kind::spacer; };
    std::vector<std::size_t> order(children.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (isSpacer(a) != isSpacer(b))
            return isSpacer(b);
        return flexibility[a] < flexibility[b];
    });
    double remaining = *length - spacing * double(children.size() - 1);
    std::size_t others = children.size() - spacers;
    for (std::size_t i : order) {
        double share = isSpacer(i) ? remaining / double(spacers--) : (remaining - heldForSpacers) / double(others--);
        remaining -= along(offer(i, make(std::max(0.0, share), cross, vertical)), vertical);
    }
    return shares;
}

Size Engine::measureStack(Element& e, Proposal p, bool vertical) {
    auto children = layoutChildren(e);
    double spacing = spacingOf(e);
    double main = children.empty() ? 0 : spacing * double(children.size() - 1);
    double crossLength = 0;
    for (const Share& share : distribute(children, p, vertical, spacing)) {
        main += along(share.size, vertical);
        crossLength = std::max(crossLength, across(share.size, vertical));
    }
    return vertical ? Size{crossLength, main} : Size{main, crossLength};
}

// Along its axis the children are shared out again as they were when the stack was measured with
// `p` (a share of a smaller answer could wrap a text anew); across it each child is offered the
// stack's own size, so cells of a row fill the row's height.
void Engine::placeStack(Element& e, Rect r, Proposal p, bool vertical) {
    auto children = layoutChildren(e);
    double spacing = spacingOf(e);
    (vertical ? p.width : p.height) = across(r.size, vertical);
    auto shares = distribute(children, p, vertical, spacing);
    Alignment alignment = alignmentOf(e);
    double cursor = vertical ? r.minY() : r.minX();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Size s = shares[i].size;
        Rect lane = vertical ? Rect{{r.minX(), cursor}, {r.size.width, s.height}}
                             : Rect{{cursor, r.minY()}, {s.width, r.size.height}};
        place(*children[i], {aligned(s, lane, alignment), s}, shares[i].proposal);
        cursor += along(s, vertical) + spacing;
    }
}

Size Engine::measureOverlay(Element& e, Proposal p) {
    Size size;
    for (Element* child : layoutChildren(e)) {
        Size s = measure(*child, p);
        size = {std::max(size.width, s.width), std::max(size.height, s.height)};
    }
    return size;
}

// Each child is offered what the container was offered, and aligned within the container's frame.
void Engine::placeOverlay(Element& e, Rect r, Proposal p) {
    Alignment alignment = alignmentOf(e);
    for (Element* child : layoutChildren(e)) {
        Size s = measure(*child, p);
        place(*child, {aligned(s, r, alignment), s}, p);
    }
}

} // namespace ui::layout
