#include "ui/layout/MapLayer.hpp"

#include "Resolve.hpp"

namespace ui {
namespace {
MapPainter& installed() {
    static MapPainter painter;
    return painter;
}
} // namespace

void setMapPainter(MapPainter painter) {
    installed() = std::move(painter);
}

const MapPainter& mapPainter() {
    return installed();
}

draw::Rgba paintedColor(const Color& color) {
    return layout::resolve(color);
}

} // namespace ui
