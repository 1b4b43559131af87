/*
 * Keeps one process-wide map layer, replaced and read under a main-thread check, and resolves view
 * colours to paint values.
 */
#include "ui/layout/MapLayer.hpp"

#include "Resolve.hpp"
#include "ui/State.hpp"

namespace ui {
namespace {

MapLayer& installed() {
    // Built on first use, so reading before an install yields a default layer.
    static MapLayer layer;
    return layer;
}

} // namespace

void installMapLayer(MapLayer layer) {
    detail::assertMainThread("ui::installMapLayer");
    installed() = std::move(layer);
}

const MapLayer& mapLayer() {
    detail::assertMainThread("ui::mapLayer");
    return installed();
}

draw::Rgba paintedColor(const Color& color) {
    return layout::resolve(color);
}

} // namespace ui
