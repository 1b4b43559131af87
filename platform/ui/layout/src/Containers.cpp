#include "Engine.hpp"
#include "ui/Runtime.hpp"

#include <algorithm>

namespace ui::layout {
namespace {

constexpr double rowMinHeight = 44;
constexpr double rowVerticalPadding = 11;
constexpr double groupedInset = 16;
constexpr double groupedTop = 20;
constexpr double barHeight = 44;
constexpr double largeTitleHeight = 52;
constexpr double barItemSpacing = 8;

bool isGrouped(const Element& list) {
    auto style = list.environment.listStyle;
    return style == ListStyle::insetGrouped || style == ListStyle::grouped || style == ListStyle::inset;
}

Element* screenOf(Element& container) {
    if (!container.pushed.empty())
        return container.pushed.back().get();
    return container.children.empty() ? nullptr : container.children.front().get();
}

} // namespace

// Scroll content is offered unlimited length along the scrolling axis (its ideal length there).
Size Engine::measureScroll(Element& e, Proposal p) {
    const auto& children = this->children(e);
    bool vertical = e.props<ScrollProps>().axes != Axis::horizontal;
    Size content;
    for (Element* child : children) {
        Size s = measure(*child, vertical ? Proposal{p.width, std::nullopt} : Proposal{std::nullopt, p.height});
        content = {std::max(content.width, s.width), std::max(content.height, s.height)};
    }
    // Along its axis a scroll view takes what it is offered; a horizontal one is only as high as its
    // content, so a strip of cells in a column does not push its neighbours apart.
    return {p.width.value_or(content.width), vertical ? p.height.value_or(content.height) : content.height};
}

void Engine::placeScroll(Element& e, Rect r) {
    bool vertical = e.props<ScrollProps>().axes != Axis::horizontal;
    e.layout.contentSize = {};
    for (Element* child : children(e)) {
        Proposal offered = vertical ? Proposal{r.size.width, std::nullopt} : Proposal{std::nullopt, r.size.height};
        Size s = measure(*child, offered);
        Point origin = vertical ? Point{r.minX() + (r.size.width - s.width) / 2, r.minY()}
                                : Point{r.minX(), r.minY() + (r.size.height - s.height) / 2};
        origin = {origin.x - e.layout.scrollOffset.x, origin.y - e.layout.scrollOffset.y};
        place(*child, {origin, s}, offered);
        e.layout.contentSize = {std::max(e.layout.contentSize.width, s.width),
                                std::max(e.layout.contentSize.height, s.height)};
    }
}

// Rows one under the other, each in a cell at least 44 high with the standard insets; a grouped
// list sets its cells in from the sides on the grouped background. Rows taller together than the
// list scroll inside it.
void Engine::placeList(Element& e, Rect r) {
    Geometry& g = geometryOf(e);
    g.parts.clear();
    bool grouped = isGrouped(e);
    double cellX = r.minX() + (grouped ? groupedInset : 0);
    double cellWidth = std::max(0.0, r.size.width - (grouped ? 2 * groupedInset : 0));
    double contentWidth = std::max(0.0, cellWidth - 2 * defaultPadding());
    double top = r.minY() - e.layout.scrollOffset.y;
    double y = top + (grouped ? groupedTop : 0);
    for (Element* row : children(e)) {
        Proposal offered{contentWidth, std::nullopt};
        Size s = measure(*row, offered);
        double height = std::max(rowMinHeight, s.height + 2 * rowVerticalPadding);
        Rect cell{{cellX, y}, {cellWidth, height}};
        g.parts.push_back(cell);
        place(*row, {{cell.minX() + defaultPadding(), y + (height - s.height) / 2}, s}, offered);
        for (auto& attachment : row->attachments)
            if (attachment.role == AttachmentRole::listRowBackground && attachment.element) {
                measure(*attachment.element, Proposal::of(cell.size));
                place(*attachment.element, cell); // a row background fills its cell
            }
        y += height;
    }
    e.layout.contentSize = {r.size.width, y - top};
}

// The title bar under the top edge, the large title under it on a root screen, then the screen.
void Engine::placeNavigation(Element& e, Rect r) {
    Geometry& g = geometryOf(e);
    Element* screen = screenOf(e);
    NavigationBar bar = e.runtime.navigationBar(e);
    bool large = bar.displayMode == TitleDisplay::large ||
                 (bar.displayMode == TitleDisplay::automatic && e.pushed.empty());
    Rect barRect{r.origin, {r.size.width, barHeight}};
    Rect titleRect = large ? Rect{{r.minX(), barRect.maxY()}, {r.size.width, largeTitleHeight}} : barRect;
    g.parts = {barRect, titleRect};

    double leadingX = r.minX() + defaultPadding() + (bar.showsBackButton ? 60 : 0);
    for (Element* item : bar.leading) {
        Element& view = *item;
        Size s = measure(view, {});
        place(view, {{leadingX, barRect.minY() + (barHeight - s.height) / 2}, s});
        leadingX += s.width + barItemSpacing;
    }
    double trailingX = r.maxX() - defaultPadding();
    for (auto it = bar.trailing.rbegin(); it != bar.trailing.rend(); ++it) {
        Element& view = **it;
        Size s = measure(view, {});
        trailingX -= s.width;
        place(view, {{trailingX, barRect.minY() + (barHeight - s.height) / 2}, s});
        trailingX -= barItemSpacing;
    }
    if (!screen)
        return;
    double top = large ? titleRect.maxY() : barRect.maxY();
    Rect content{{r.minX(), top}, {r.size.width, std::max(0.0, r.maxY() - top)}};
    Size s = measure(*screen, Proposal::of(content.size));
    // The bar is part of the screen's safe area: what ignores it reaches up under the bar.
    EdgeInsets outer = safe;
    safe.top = std::max(safe.top, top - window.minY());
    place(*screen, {aligned(s, content, Alignment::center), s}, Proposal::of(content.size));
    safe = outer;
}

} // namespace ui::layout
