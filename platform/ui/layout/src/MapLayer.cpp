#include "ui/layout/MapLayer.hpp"

#include "Resolve.hpp"

namespace ui {
namespace {

MapPainter& installedPainter() {
    static MapPainter painter;
    return painter;
}

MapPan& installedPan() {
    static MapPan pan;
    return pan;
}

MapZoom& installedZoom() {
    static MapZoom zoom;
    return zoom;
}

} // namespace

void setMapPainter(MapPainter painter) {
    installedPainter() = std::move(painter);
}

const MapPainter& mapPainter() {
    return installedPainter();
}

void setMapPan(MapPan pan) {
    installedPan() = std::move(pan);
}

const MapPan& mapPan() {
    return installedPan();
}

void setMapZoom(MapZoom zoom) {
    installedZoom() = std::move(zoom);
}

const MapZoom& mapZoom() {
    return installedZoom();
}

draw::Rgba paintedColor(const Color& color) {
    return layout::resolve(color);
}

} // namespace ui
