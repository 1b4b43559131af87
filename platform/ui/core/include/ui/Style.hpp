#pragma once

#include "ui/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Colours, fonts, gradients, shapes, shadows and animations: plain values that the tree stores and
// layout and drawing read.
namespace ui {

// An sRGB colour with alpha, or an asset-catalogue colour kept by name (resolved when drawn).
//
//   ui::Color::blue()   ui::Color::named("Kprimary")   ui::Color::gray().opacity(0.1)
struct Color {
    double r = 0;     // components in 0...1
    double g = 0;
    double b = 0;
    double alpha = 1; // for a named colour: the opacity applied on top of the catalogue's value
    std::string name; // asset name; empty for a literal colour

    static Color rgb(double red, double green, double blue, double a = 1) { return {red, green, blue, a, {}}; }
    static Color white(double level, double a = 1) { return {level, level, level, a, {}}; }
    static Color named(std::string assetName) { return {0, 0, 0, 1, std::move(assetName)}; }

    // The platform's standard colours (the plain colour words of screen descriptions).
    static Color white() { return rgb(1, 1, 1); }
    static Color black() { return rgb(0, 0, 0); }
    static Color gray() { return rgb(142 / 255.0, 142 / 255.0, 147 / 255.0); }
    static Color blue() { return rgb(0, 122 / 255.0, 1); }
    static Color green() { return rgb(52 / 255.0, 199 / 255.0, 89 / 255.0); }
    static Color yellow() { return rgb(1, 204 / 255.0, 0); }
    static Color orange() { return rgb(1, 149 / 255.0, 0); }
    static Color red() { return rgb(1, 59 / 255.0, 48 / 255.0); }
    static Color purple() { return rgb(175 / 255.0, 82 / 255.0, 222 / 255.0); }
    static Color clear() { return rgb(0, 0, 0, 0); }
    // System backgrounds and text colours.
    static Color systemBackground() { return rgb(1, 1, 1); }
    static Color systemGroupedBackground() { return rgb(242 / 255.0, 242 / 255.0, 247 / 255.0); }
    static Color secondarySystemBackground() { return rgb(242 / 255.0, 242 / 255.0, 247 / 255.0); }
    static Color label() { return rgb(0, 0, 0); }
    static Color secondaryLabel() { return rgb(60 / 255.0, 60 / 255.0, 67 / 255.0, 0.6); }
    // The default shadow colour: black at opacity 0.33.
    static Color shadow() { return rgb(0, 0, 0, 0.33); }

    // The same colour with its alpha multiplied by `o`.
    Color opacity(double o) const {
        Color c = *this;
        c.alpha *= o;
        return c;
    }
    bool isNamed() const { return !name.empty(); }
    bool operator==(const Color&) const = default;
};

enum class FontWeight : std::uint8_t { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

enum class TextStyle : std::uint8_t {
    largeTitle, title, title2, title3, headline, body, callout, subheadline, footnote, caption, caption2
};

// A font: a point size and a weight, remembering the text style it came from (if any).
//
//   ui::Font::headline()   ui::Font::system(20, ui::FontWeight::bold)
struct Font {
    double size = 17;
    FontWeight weight = FontWeight::regular;
    std::optional<TextStyle> style;

    static Font system(double size, FontWeight weight = FontWeight::regular) { return {size, weight, {}}; }
    static Font of(TextStyle s);
    static Font largeTitle() { return of(TextStyle::largeTitle); }
    static Font title() { return of(TextStyle::title); }
    static Font title2() { return of(TextStyle::title2); }
    static Font title3() { return of(TextStyle::title3); }
    static Font headline() { return of(TextStyle::headline); }
    static Font body() { return of(TextStyle::body); }
    static Font callout() { return of(TextStyle::callout); }
    static Font subheadline() { return of(TextStyle::subheadline); }
    static Font footnote() { return of(TextStyle::footnote); }
    static Font caption() { return of(TextStyle::caption); }
    static Font caption2() { return of(TextStyle::caption2); }

    Font withWeight(FontWeight w) const {
        Font f = *this;
        f.weight = w;
        return f;
    }
    bool operator==(const Font&) const = default;
};

// Point sizes and weights of the text styles (the phone's defaults).
inline Font Font::of(TextStyle s) {
    switch (s) {
    case TextStyle::largeTitle: return {34, FontWeight::regular, s};
    case TextStyle::title: return {28, FontWeight::regular, s};
    case TextStyle::title2: return {22, FontWeight::regular, s};
    case TextStyle::title3: return {20, FontWeight::regular, s};
    case TextStyle::headline: return {17, FontWeight::semibold, s};
    case TextStyle::body: return {17, FontWeight::regular, s};
    case TextStyle::callout: return {16, FontWeight::regular, s};
    case TextStyle::subheadline: return {15, FontWeight::regular, s};
    case TextStyle::footnote: return {13, FontWeight::regular, s};
    case TextStyle::caption: return {12, FontWeight::regular, s};
    case TextStyle::caption2: return {11, FontWeight::regular, s};
    }
    return {17, FontWeight::regular, s};
}

// Colours spread evenly along a gradient.
struct Gradient {
    std::vector<Color> colors;
    bool operator==(const Gradient&) const = default;
};

struct LinearGradient {
    Gradient gradient;
    UnitPoint startPoint = UnitPoint::top;
    UnitPoint endPoint = UnitPoint::bottom;
    bool operator==(const LinearGradient&) const = default;
};

// A conic gradient around `center`, from `startAngle` to `endAngle` (0 at 3 o'clock, clockwise).
struct AngularGradient {
    Gradient gradient;
    UnitPoint center = UnitPoint::center;
    Angle startAngle = Angle::degrees(0);
    Angle endAngle = Angle::degrees(360);
    bool operator==(const AngularGradient&) const = default;
};

// What fills or strokes a shape or a background.
using ShapeStyle = std::variant<Color, LinearGradient, AngularGradient>;

enum class ShapeKind : std::uint8_t { rectangle, roundedRectangle, circle, capsule };
enum class CornerStyle : std::uint8_t { circular, continuous };

struct Shape {
    ShapeKind kind = ShapeKind::rectangle;
    double cornerRadius = 0; // rounded rectangles only
    CornerStyle cornerStyle = CornerStyle::circular;

    static Shape rectangle() { return {}; }
    static Shape roundedRectangle(double radius, CornerStyle style = CornerStyle::circular) {
        return {ShapeKind::roundedRectangle, radius, style};
    }
    static Shape circle() { return {ShapeKind::circle, 0, CornerStyle::circular}; }
    static Shape capsule() { return {ShapeKind::capsule, 0, CornerStyle::circular}; }
    bool operator==(const Shape&) const = default;
};

enum class LineCap : std::uint8_t { butt, round, square };
enum class LineJoin : std::uint8_t { miter, round, bevel };

struct StrokeStyle {
    double lineWidth = 1;
    LineCap lineCap = LineCap::butt;
    LineJoin lineJoin = LineJoin::miter;
    bool operator==(const StrokeStyle&) const = default;
};

// Default shadow: the default shadow colour, no offset.
struct Shadow {
    Color color = Color::shadow();
    double radius = 0;
    double x = 0;
    double y = 0;
    bool operator==(const Shadow&) const = default;
};

enum class AnimationCurve : std::uint8_t { easeInOut, easeIn, easeOut, linear, spring };

// An animation curve and duration in seconds. `Animation::standard()` is the platform's default.
struct Animation {
    AnimationCurve curve = AnimationCurve::easeInOut;
    double duration = 0.35;
    static Animation standard() { return {}; }
    static Animation easeInOut(double d = 0.35) { return {AnimationCurve::easeInOut, d}; }
    static Animation easeIn(double d = 0.35) { return {AnimationCurve::easeIn, d}; }
    static Animation easeOut(double d = 0.35) { return {AnimationCurve::easeOut, d}; }
    static Animation linear(double d = 0.35) { return {AnimationCurve::linear, d}; }
    static Animation spring(double d = 0.5) { return {AnimationCurve::spring, d}; }
    bool operator==(const Animation&) const = default;
};

enum class TransitionKind : std::uint8_t { identity, opacity, slide, move, scale };

// How an inserted or removed node enters or leaves: `Transition::move(ui::Edge::leading)`.
struct Transition {
    TransitionKind kind = TransitionKind::opacity;
    Edge edge = Edge::leading; // for move
    static Transition identity() { return {TransitionKind::identity, Edge::leading}; }
    static Transition opacity() { return {TransitionKind::opacity, Edge::leading}; }
    static Transition slide() { return {TransitionKind::slide, Edge::leading}; }
    static Transition move(Edge e) { return {TransitionKind::move, e}; }
    static Transition scale() { return {TransitionKind::scale, Edge::leading}; }
    bool operator==(const Transition&) const = default;
};

} // namespace ui
