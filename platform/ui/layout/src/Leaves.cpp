/*
 * Answers how large each kind of primitive wants to be and places its content, the innermost level
 * of every element. measurePrimitive picks the rule by kind: leaves are sized here, containers go
 * on to the stack, overlay and scroll code. Text, images and controls share textLayout, which
 * shapes a string under the element's environment and keeps recent results in its geometry.
 * placePrimitive later searches those results for the one that fits the final frame, so measuring
 * comes before placing.
 */
#include "Engine.hpp"

#include "Resolve.hpp"
#include "foundation/Dates.hpp"
#include "ui/draw/AssetCatalog.hpp"

#include <algorithm>
#include <cmath>

namespace ui::layout {
namespace {

constexpr double defaultShapeSide = 10;
constexpr double dividerThickness = 0.5;
constexpr double controlHeight = 34;
constexpr double progressSide = 20;
constexpr double linearProgressHeight = 4;
constexpr double chipInset = 11; // a date picker's chip around its date text

// The stack a spacer or divider sits in, looking through groups and ForEach.
Kind stackAround(const Element& e) {
    // The walk starts at the parent and stops at the first one that is neither a group nor a
    // ForEach, so a spacer in a group in an hstack sees the hstack. With no such parent the answer
    // is Kind::empty, which counts as neither stack.
    for (const Element* p = e.parent; p; p = p->parent)
        if (p->kind() != Kind::group && p->kind() != Kind::forEach)
            return p->kind();
    return Kind::empty;
}

// What a view that takes all it is offered answers: the offer, or its ideal length without one.
double offered(std::optional<double> proposal, double ideal) { return proposal ? *proposal : ideal; }

std::optional<double> finite(std::optional<double> length) {
    // An unlimited length arrives as infinity; it becomes absent here, so that text gets no
    // maximum in that dimension.
    return length && std::isfinite(*length) ? length : std::nullopt;
}

// The date is measured without a proposal, so no width wraps it; the inset is added once per side,
// making a date 60 wide a chip of 82.
double chipWidth(Element& e) { return textLayout(e, datePickerText(e), {})->size().width + 2 * chipInset; }

double labelGap(const Element& e) { return e.props<DatePickerProps>().title.empty() ? 0 : defaultSpacing(); }

} // namespace

std::string datePickerText(const Element& e) {
    auto selection = e.props<DatePickerProps>().selection.get();
    return foundation::mediumDate(std::chrono::time_point_cast<foundation::Date::duration>(selection));
}

// The chip keeps its size at the trailing edge; the label has what is left before it.
DatePickerRow datePickerRow(Element& e, Rect r) {
    double chip = chipWidth(e);
    // A frame narrower than the chip gives the label zero width, not a negative one.
    double label = std::max(0.0, r.size.width - chip - labelGap(e));
    // The chip is centred on the row's height: in a row 44 high it starts 5 below the top, 22 less
    // half of 34.
    return {{r.origin, {label, r.size.height}},
            {{r.maxX() - chip, r.midY() - controlHeight / 2}, {chip, controlHeight}}};
}

std::shared_ptr<const draw::TextBlock> textLayout(Element& e, const std::string& text, Proposal p) {
    const Environment& env = e.environment;
    draw::FontSpec font = resolve(env.resolvedFont());
    draw::TextOptions options{.maxWidth = finite(p.width), .maxHeight = finite(p.height)};
    options.lineLimit = env.lineLimit.value_or(0);
    options.truncation = env.truncationMode == TruncationMode::head     ? draw::Truncation::head
                         : env.truncationMode == TruncationMode::middle ? draw::Truncation::middle
                                                                        : draw::Truncation::tail;
    options.alignment = env.multilineTextAlignment == TextAlignment::center     ? draw::TextAlignment::center
                        : env.multilineTextAlignment == TextAlignment::trailing ? draw::TextAlignment::trailing
                                                                                : draw::TextAlignment::leading;
    auto block = draw::shapedText(text, font, options);
    // The search below compares pointers, not contents, so it finds a block only when shapedText
    // has handed out the same object again.
    Geometry& g = geometryOf(e);
    // A layout measured before moves to the newest end as it is, without counting its owners
    // up and down: a pass asks for the same layouts again and again.
    if (auto found = std::find(g.texts.begin(), g.texts.end(), block); found != g.texts.end()) {
        // With A, B, C kept and B found, the order becomes A, C, B.
        std::rotate(found, found + 1, g.texts.end());
        return block;
    }
    // The oldest block is dropped from the front once eight are kept, which bounds what a text
    // measured at many widths holds on to.
    constexpr std::size_t kept = 8;
    if (g.texts.size() >= kept)
        g.texts.erase(g.texts.begin());
    g.texts.push_back(block);
    return block;
}

Size Engine::measureText(Element& e, Proposal p) {
    const std::string& text = e.props<TextProps>().text;
    // The block measured here also stays in the element's geometry, where placePrimitive looks for
    // it.
    Size s = textLayout(e, text, p)->size();
    return {s.width, s.height};
}

Size Engine::measureImage(Element& e, Proposal p) {
    const auto& image = e.props<ImageProps>();
    bool resizable = e.modifier<mod::Resizable>() != nullptr;
    Size own;
    if (image.isSymbol) {
        // A symbol is a square with the font's size as its side, so it grows with the text around
        // it.
        double side = e.environment.resolvedFont().size;
        own = {side, side};
    } else if (const draw::SvgImage* svg = draw::AssetCatalog::shared().image(image.name)) {
        own = {svg->intrinsicSize().width, svg->intrinsicSize().height};
    } else if (!resizable) {
        return {}; // a missing picture: an empty frame of no size of its own
    }
    if (!resizable)
        return own;
    // Each dimension is answered by itself, so proportions are not kept: a 40 by 20 picture
    // offered width 100 and no height becomes 100 by 20.
    return {offered(p.width, own.width), offered(p.height, own.height)};
}

Size Engine::measureControl(Element& e, Proposal p) {
    // The sample has a tall letter and one that descends, so the line height does not depend on
    // what the control holds, even when that is empty.
    double lineHeight = std::ceil(textLayout(e, "Ag", {})->size().height);
    switch (e.kind()) {
    case Kind::textField:
    case Kind::secureField: {
        // A border adds 14 to both dimensions and keeps the field at least 34 high: a line of 17
        // gives 31 and so 34, a line of 24 gives 38.
        bool bordered = e.environment.textFieldStyle == TextFieldStyle::roundedBorder;
        double placeholder = textLayout(e, e.props<FieldProps>().placeholder, {})->size().width;
        double extra = bordered ? 14 : 0;
        return {offered(p.width, placeholder + extra), std::max(lineHeight + extra, bordered ? controlHeight : 0.0)};
    }
    case Kind::textEditor:
        return {offered(p.width, 100), offered(p.height, 100)};
    case Kind::datePicker: {
        const std::string& title = e.props<DatePickerProps>().title;
        double chip = chipWidth(e);
        double ideal = (title.empty() ? 0 : textLayout(e, title, {})->size().width) + labelGap(e) + chip;
        // The chip is never squeezed: offered 50 with a chip of 82, the picker answers 82.
        return {std::max(offered(p.width, ideal), chip), std::max(controlHeight, lineHeight)};
    }
    case Kind::progressView:
        // A known fraction makes a bar that takes the offered width; without one the view is a
        // fixed square that ignores the offer.
        if (e.props<ProgressProps>().fraction)
            return {offered(p.width, 100), linearProgressHeight};
        return {progressSide, progressSide};
    default:
        return {offered(p.width, 100), offered(p.height, 100)};
    }
}

Size Engine::measurePrimitive(Element& e, Proposal p) {
    switch (e.kind()) {
    case Kind::empty:
        return {};
    case Kind::text:
        return measureText(e, p);
    case Kind::image:
        return measureImage(e, p);
    case Kind::shape:
        return {offered(p.width, defaultShapeSide), offered(p.height, defaultShapeSide)};
    case Kind::spacer: {
        // Along its stack a spacer takes the offer but never less than its minimum, so an offer of
        // 0 reveals that minimum. Across the stack it answers 0 and cannot make the stack thicker.
        double least = e.props<SpacerProps>().minLength.value_or(defaultSpacing());
        Kind stack = stackAround(e);
        if (stack == Kind::hstack)
            return {std::max(least, p.width.value_or(least)), 0};
        if (stack == Kind::vstack)
            return {0, std::max(least, p.height.value_or(least))};
        return {p.width.value_or(0), p.height.value_or(0)};
    }
    case Kind::divider:
        // The line runs across its stack, upright in an hstack and level elsewhere. Without an
        // offer its length is 0, leaving the stack's thickness to the siblings.
        if (stackAround(e) == Kind::hstack)
            return {dividerThickness, p.height.value_or(0)};
        return {p.width.value_or(0), dividerThickness};
    case Kind::vstack:
        return measureStack(e, p, true);
    case Kind::hstack:
        return measureStack(e, p, false);
    case Kind::zstack:
        return measureOverlay(e, p);
    case Kind::scrollView:
        return measureScroll(e, p);
    case Kind::list:
    case Kind::navigationView:
    case Kind::map:
        return {offered(p.width, 0), offered(p.height, 0)};
    case Kind::group:
    case Kind::forEach:
    case Kind::view:
    case Kind::button:
    case Kind::navigationLink:
        // Several children stack vertically; one or none is treated as an overlay. placePrimitive
        // makes the same choice by the same count, and the two must stay in step or children land
        // where they were not measured.
        return children(e).size() > 1 ? measureStack(e, p, true) : measureOverlay(e, p);
    case Kind::textField:
    case Kind::secureField:
    case Kind::textEditor:
    case Kind::datePicker:
    case Kind::progressView:
        return measureControl(e, p);
    }
    return {};
}

void Engine::placePrimitive(Element& e, Rect r, Proposal p) {
    switch (e.kind()) {
    case Kind::text: {
        // The layout measured for this frame, so the lines drawn are the lines measured.
        Geometry& g = geometryOf(e);
        // The search stops as soon as shownText is set, so the block of an earlier placement has
        // to be cleared first. It runs from the newest block back and accepts a difference below a
        // millionth in each dimension.
        g.shownText = nullptr;
        for (auto it = g.texts.rbegin(); it != g.texts.rend() && !g.shownText; ++it)
            if (std::abs((*it)->size().width - r.size.width) < 1e-6 &&
                std::abs((*it)->size().height - r.size.height) < 1e-6)
                g.shownText = *it;
        // No kept block has the frame's size, as when the frame differs from the measured size.
        // The text is laid out again with 0.01 to spare, so that rounding does not wrap or cut a
        // line that just fits.
        if (!g.shownText)
            g.shownText = textLayout(e, e.props<TextProps>().text, {r.size.width + 0.01, r.size.height + 0.01});
        return;
    }
    case Kind::vstack:
        placeStack(e, r, p, true);
        return;
    case Kind::hstack:
        placeStack(e, r, p, false);
        return;
    case Kind::zstack:
        placeOverlay(e, r, p);
        return;
    case Kind::scrollView:
        placeScroll(e, r);
        return;
    case Kind::list:
        placeList(e, r);
        return;
    case Kind::navigationView:
        placeNavigation(e, r);
        return;
    case Kind::group:
    case Kind::forEach:
    case Kind::view:
    case Kind::button:
    case Kind::navigationLink:
        if (children(e).size() > 1)
            placeStack(e, r, p, true);
        else
            placeOverlay(e, r, p);
        return;
    default:
        return;
    }
}

} // namespace ui::layout
