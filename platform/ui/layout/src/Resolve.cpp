/*
 * Colours, gradients, shapes and fonts are converted by value, with no state here beyond the
 * shared asset catalogue that named colours are looked up in. A shape style branches on the
 * alternative it holds: a plain colour goes through the colour overload, and a gradient sends each
 * of its colours through that same overload, so named colours work inside gradients too.
 */
#include "Resolve.hpp"

#include "ui/draw/AssetCatalog.hpp"

namespace ui::layout {
namespace {

std::vector<draw::GradientStop> stops(const Gradient& gradient) {
    std::vector<draw::Rgba> colors;
    for (const auto& c : gradient.colors)
        colors.push_back(resolve(c));
    return draw::evenStops(colors);
}

int weightValue(FontWeight weight) {
    switch (weight) {
    case FontWeight::ultraLight: return draw::weights::ultraLight;
    case FontWeight::thin: return draw::weights::thin;
    case FontWeight::light: return draw::weights::light;
    case FontWeight::regular: return draw::weights::regular;
    case FontWeight::medium: return draw::weights::medium;
    case FontWeight::semibold: return draw::weights::semibold;
    case FontWeight::bold: return draw::weights::bold;
    case FontWeight::heavy: return draw::weights::heavy;
    case FontWeight::black: return draw::weights::black;
    }
    // Reached only by a value that no case above names; it falls back to regular.
    return draw::weights::regular;
}

} // namespace

draw::Rgba resolve(const Color& color) {
    if (!color.isNamed())
        return {color.r, color.g, color.b, color.alpha};
    // A missing asset is reported once by the catalogue and paints nothing.
    auto found = draw::AssetCatalog::shared().color(color.name);
    // The style's own alpha is applied to the colour found, so one asset can serve at several
    // opacities.
    return found ? found->withOpacity(color.alpha) : draw::colors::clear;
}

draw::Paint resolve(const ShapeStyle& style) {
    if (const auto* color = std::get_if<Color>(&style))
        return resolve(*color);
    if (const auto* linear = std::get_if<LinearGradient>(&style))
        return draw::LinearGradient{stops(linear->gradient), {linear->startPoint.x, linear->startPoint.y},
                                    {linear->endPoint.x, linear->endPoint.y}};
    // std::get throws std::bad_variant_access for any other alternative, so a new kind of
    // ShapeStyle needs its own branch above this line.
    const auto& angular = std::get<AngularGradient>(style);
    return draw::AngularGradient{stops(angular.gradient), {angular.center.x, angular.center.y},
                                 angular.startAngle.inDegrees(), angular.endAngle.inDegrees()};
}

draw::Shape resolve(const Shape& shape) {
    switch (shape.kind) {
    case ShapeKind::rectangle: return draw::Shape::rectangle();
    case ShapeKind::roundedRectangle:
        // The flag is true for the continuous corner style alone.
        return draw::Shape::roundedRectangle(shape.cornerRadius, shape.cornerStyle == CornerStyle::continuous);
    case ShapeKind::circle: return draw::Shape::circle();
    case ShapeKind::capsule: return draw::Shape::capsule();
    }
    return draw::Shape::rectangle();
}

draw::FontSpec resolve(const Font& font) {
    return {draw::textFamily, font.size, weightValue(font.weight), false};
}

} // namespace ui::layout
