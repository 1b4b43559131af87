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

// What a stack placed in `size` shares out: along its axis the length it was offered when it
// answered that size, so each child gets the share it was measured in (a share of the smaller
// answer can wrap a text anew); across it the stack's own size.
Proposal placementProposal(const Geometry& g, Size size, bool vertical) {
    Proposal p = Proposal::of(size);
    for (auto it = g.stackAnswers.rbegin(); it != g.stackAnswers.rend(); ++it)
        if (it->second == size) {
            (vertical ? p.height : p.width) = vertical ? it->first.height : it->first.width;
            break;
        }
    return p;
}

} // namespace

// Children share the stack's length by flexibility: the least flexible child is offered its
// share first, and what it does not take goes to the ones after it. Spacers give way to the
// others (only their minimum lengths are held back for them) and then take what is left.
std::vector<Size> Engine::distribute(const std::vector<Element*>& children, Proposal p, bool vertical,
                                     double spacing) {
    std::vector<Size> sizes(children.size());
    if (children.empty())
        return sizes;
    std::optional<double> length = vertical ? p.height : p.width;
    std::optional<double> cross = vertical ? p.width : p.height;
    if (!length || !std::isfinite(*length)) {
        for (std::size_t i = 0; i < children.size(); ++i)
            sizes[i] = measure(*children[i], make(length, cross, vertical));
        return sizes;
    }
    std::vector<double> flexibility(children.size());
    std::vector<Size> unlimited(children.size());
    double heldForSpacers = 0;
    double wanted = spacing * double(children.size() - 1);
    std::size_t spacers = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        double least = along(measure(*children[i], make(0.0, cross, vertical)), vertical);
        unlimited[i] = measure(*children[i], make(std::numeric_limits<double>::infinity(), cross, vertical));
        flexibility[i] = along(unlimited[i], vertical) - least;
        wanted += along(unlimited[i], vertical);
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
        sizes[i] = measure(*children[i], make(std::max(0.0, share), cross, vertical));
        remaining -= along(sizes[i], vertical);
    }
    return sizes;
}

Size Engine::measureStack(Element& e, Proposal p, bool vertical) {
    auto children = layoutChildren(e);
    double spacing = spacingOf(e);
    auto sizes = distribute(children, p, vertical, spacing);
    double main = children.empty() ? 0 : spacing * double(children.size() - 1);
    double crossLength = 0;
    for (const Size& s : sizes) {
        main += along(s, vertical);
        crossLength = std::max(crossLength, across(s, vertical));
    }
    Size size = vertical ? Size{crossLength, main} : Size{main, crossLength};
    geometryOf(e).stackAnswers.emplace_back(p, size);
    return size;
}

void Engine::placeStack(Element& e, Rect r, bool vertical) {
    auto children = layoutChildren(e);
    double spacing = spacingOf(e);
    auto sizes = distribute(children, placementProposal(geometryOf(e), r.size, vertical), vertical, spacing);
    Alignment alignment = alignmentOf(e);
    double cursor = vertical ? r.minY() : r.minX();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Size s = sizes[i];
        Rect lane = vertical ? Rect{{r.minX(), cursor}, {r.size.width, s.height}}
                             : Rect{{cursor, r.minY()}, {s.width, r.size.height}};
        place(*children[i], {aligned(s, lane, alignment), s});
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

void Engine::placeOverlay(Element& e, Rect r) {
    Alignment alignment = alignmentOf(e);
    for (Element* child : layoutChildren(e)) {
        Size s = measure(*child, Proposal::of(r.size));
        place(*child, {aligned(s, r, alignment), s});
    }
}

} // namespace ui::layout
