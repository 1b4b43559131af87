/*
 * Lays out and paints a sheet from one shared top edge, the safe top inset plus a small gap, so
 * content and card line up.
 */
#include "PresentationPainter.hpp"

#include "Resolve.hpp"

#include <algorithm>

namespace ui::layout {
namespace {

constexpr double sheetGap = 10;

} // namespace

Rect sheetContentArea(Rect window, const EdgeInsets& safe) {
    double top = window.minY() + safe.top + sheetGap;
    return {{window.minX(), top}, {window.size.width, std::max(0.0, window.maxY() - safe.bottom - top)}};
}

void drawSheetCard(draw::Canvas& canvas, Rect window, const EdgeInsets& safe) {
    canvas.fill(draw::Shape::rectangle(), window, draw::colors::black.withOpacity(0.2));
    double top = window.minY() + safe.top + sheetGap;
    // The card runs 10 past the window's bottom, so its lower rounded corners fall outside.
    canvas.fill(draw::Shape::roundedRectangle(10, true),
                {{window.minX(), top}, {window.size.width, window.maxY() - top + 10}}, draw::colors::white);
}

} // namespace ui::layout
