/*
 * Paints laid-out elements from the rectangles that layout stored for them. drawElement skips what
 * cannot be seen and applies a running insertion transition, then drawLevel works inward from the
 * outermost modifier to the primitive, each modifier painting around the level inside it.
 * drawPrimitive paints the content or returns to drawElement for the children, so the recursion
 * covers the tree. The ink handed down says whether content takes the tint, and the animator
 * supplies the current values of moving modifiers. Layout has to run first: an element without
 * valid, matching geometry is not drawn.
 */
#include "Painter.hpp"

#include "Engine.hpp"
#include "Resolve.hpp"
#include "ui/draw/AssetCatalog.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui::layout {
namespace {

// The anchor is a fraction of the rectangle: 0.5 across one that starts at 10 and is 100 wide
// gives 60.
Point anchorPoint(UnitPoint anchor, Rect r) {
    return {r.minX() + anchor.x * r.size.width, r.minY() + anchor.y * r.size.height};
}

} // namespace

// Finds the outline of a shadowed view without drawing it: a clip whose whole area is covered by
// an opaque background further in. An empty result makes the caller take the shadow from the drawn
// content.
std::optional<Silhouette> silhouetteOf(const Element& e, std::size_t shadowIndex) {
    const Geometry& g = *findGeometry(e);
    std::optional<Silhouette> clip;
    // Walks inward from the modifier just inside the shadow; modifier j produced level j + 1. With
    // a white background, a corner radius and a shadow in that order, the shadow has index 2:
    // index 1 yields the clip, index 0 the fill that confirms it.
    for (std::size_t j = shadowIndex; j-- > 0;) {
        const auto& value = e.modifiers[j]->value;
        Rect r = g.levels[j + 1];
        if (const auto* corner = std::get_if<mod::CornerRadius>(&value)) {
            if (!clip)
                clip = Silhouette{draw::Shape::roundedRectangle(corner->radius, false), r};
        } else if (const auto* shape = std::get_if<mod::ClipShape>(&value)) {
            if (!clip)
                clip = Silhouette{resolve(shape->shape), r};
        } else if (const auto* background = std::get_if<mod::Background>(&value)) {
            const auto* color = background->style ? std::get_if<Color>(&*background->style) : nullptr;
            // The fill has to reach every side of the clip; otherwise part of the clipped shape
            // could stay see-through and its outline would not be the shadow's. With no clip found
            // yet there is nothing to cover, and the walk goes on.
            bool fills = clip && r.minX() <= clip->rect.origin.x && r.minY() <= clip->rect.origin.y &&
                         r.maxX() >= clip->rect.maxX() && r.maxY() >= clip->rect.maxY();
            if (color && !background->shape && resolve(*color).a >= 1 && fills)
                return clip;
        } else if (std::holds_alternative<mod::Offset>(value) || std::holds_alternative<mod::Rotation>(value) ||
                   std::holds_alternative<mod::Scale>(value) || std::holds_alternative<mod::Opacity>(value) ||
                   std::holds_alternative<mod::ShadowValue>(value)) {
            // What lies inside these may be moved, turned, faded or given a shadow of its own, so
            // a rectangle from layout no longer describes what is painted.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// The smallest rectangle around both, including any gap between them: spans 0 to 10 and 30 to 40
// give 0 to 40.
Rect united(Rect a, Rect b) {
    double minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    return {{minX, minY}, {std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY}};
}

} // namespace

// Collects the area from layout alone: the element's frame, its levels, attachments and
// descendants. Shadows are not counted, so a caller that needs them adds a margin. An element
// without a valid layout answers with its bare frame.
Rect paintedArea(const Element& e, Rect window) {
    const Geometry* g = findGeometry(e);
    Rect area = e.layout.frame;
    if (!g || !e.layout.valid)
        return area;
    // Level i belongs to modifier i - 1, so the walk starts at 1. A background can reach past its
    // level into the safe area, which is why it is added separately.
    for (std::size_t level = 1; level < g->levels.size(); ++level) {
        area = united(area, g->levels[level]);
        if (const auto* background = std::get_if<mod::Background>(&e.modifiers[level - 1]->value))
            area = united(area, extendedIntoSafeArea(g->levels[level], background->ignoresSafeAreaEdges, window,
                                                     g->safeArea));
    }
    for (const auto& attachment : e.attachments)
        if (attachment.element && attachment.role != AttachmentRole::sheet && attachment.element->layout.valid)
            area = united(area, paintedArea(*attachment.element, window));
    // A scroll view clips its content to its frame, so rows far outside must not enlarge the area;
    // lists are treated alike.
    if (e.kind() == Kind::scrollView || e.kind() == Kind::list)
        return area;
    // Pushed screens hang beside the ordinary children and count as well when they have a valid
    // layout.
    for (const auto* screens : {&e.children, &e.pushed})
        for (const auto& child : *screens)
            if (child->layout.valid)
                area = united(area, paintedArea(*child, window));
    return area;
}

namespace {

// A scroll view's indicators along the axes whose content does not fit, where it is scrolled to.
void drawIndicators(draw::Canvas& canvas, const Element& scroll) {
    Point offset = scroll.layout.scrollOffset;
    if (scroll.children.empty() || !scroll.layout.valid || !scroll.children.front()->layout.valid) return;
    const auto& props = scroll.props<ScrollProps>();
    if (!props.showsIndicators || scroll.environment.scrollIndicators == Visibility::hidden) return;
    Rect frame = scroll.layout.frame;
    Size content = scroll.children.front()->layout.frame.size;
    auto axes = std::uint8_t(props.axes);
    draw::Rgba ink = draw::colors::black.withOpacity(0.35);
    // Gives the thumb's position and length on its track. For 200 visible of 800 on a track of 194
    // the length is 48.5, and at offset 300, halfway through the range of 600, the position is
    // 72.75. Long content still gets a thumb of 36, and an offset beyond either end holds it at
    // that end.
    auto thumb = [](double visible, double total, double track, double at) {
        double length = std::max(36.0, track * visible / total);
        double range = total - visible;
        return std::pair{range > 0 ? (track - length) * std::clamp(at / range, 0.0, 1.0) : 0.0, length};
    };
    if ((axes & std::uint8_t(Axis::vertical)) && content.height > frame.size.height) {
        // The track is 6 shorter than the frame, leaving 3 free at each end.
        auto [pos, length] = thumb(frame.size.height, content.height, frame.size.height - 6, offset.y);
        canvas.fill(draw::Shape::capsule(), {{frame.maxX() - 6, frame.minY() + 3 + pos}, {3, length}}, ink);
    }
    if ((axes & std::uint8_t(Axis::horizontal)) && content.width > frame.size.width) {
        auto [pos, length] = thumb(frame.size.width, content.width, frame.size.width - 6, offset.x);
        canvas.fill(draw::Shape::capsule(), {{frame.minX() + 3 + pos, frame.maxY() - 6}, {length, 3}}, ink);
    }
}

} // namespace

// Gives the shift for a share shown: at 0 the frame lies just beyond the window's edge, at 1 it is
// in place. A frame spanning 20 to 120 in a window starting at 0, a quarter shown from the leading
// edge, shifts by -90. Kinds other than slide and move do not shift.
Point transitionOffset(const Transition& t, Rect frame, Rect window, double shown) {
    double away = 1 - shown;
    Edge edge = t.kind == TransitionKind::slide ? Edge::leading : t.edge;
    if (t.kind != TransitionKind::slide && t.kind != TransitionKind::move)
        return {};
    switch (edge) {
    case Edge::leading: return {-(frame.maxX() - window.minX()) * away, 0};
    case Edge::trailing: return {(window.maxX() - frame.minX()) * away, 0};
    case Edge::top: return {0, -(frame.maxY() - window.minY()) * away};
    case Edge::bottom: return {0, (window.maxY() - frame.minY()) * away};
    default: return {};
    }
}

// A colour set explicitly wins over everything, even in a disabled element; the tint comes next
// and turns gray when disabled; the label colour is the rest.
draw::Rgba inkColor(const Element& e, bool tinted) {
    const Environment& env = e.environment;
    if (env.foregroundColor)
        return resolve(*env.foregroundColor);
    if (tinted)
        return env.enabled ? resolve(env.tint) : draw::colors::gray;
    return draw::colors::label;
}

// Whether an element lies wholly outside what the canvas can still paint (scrolled out of view,
// beyond a clip). A margin leaves room for what paints a little outside its frame (strokes,
// shadows); an offset can bring content from anywhere, so such elements are always drawn.
bool outOfSight(draw::Canvas& c, const Element& e) {
    constexpr double margin = 40;
    if (e.modifier<mod::Offset>())
        return false;
    Rect clip = c.clipBounds();
    const Rect& f = e.layout.frame;
    return f.maxX() + margin < clip.origin.x || f.minX() - margin > clip.maxX() ||
           f.maxY() + margin < clip.origin.y || f.minY() - margin > clip.maxY();
}

void Painter::draw(draw::Canvas& canvas, Element& e) {
    // Remembered so that drawElement can tell this canvas from an offscreen one. Inside a picture,
    // nested elements with transitions are drawn directly and get no pictures of their own.
    screenCanvas = &canvas;
    drawElement(canvas, e, {});
}

// Draws an element that has a transition of its own through a picture of it, which is kept so
// that it can still be drawn leaving once the element is removed.
void Painter::drawKeepingPicture(draw::Canvas& c, Element& e, Ink ink) {
    constexpr double margin = 24; // room for its shadow
    Rect area = paintedArea(e, window);
    Rect bounds{{area.minX() - margin, area.minY() - margin},
                {area.size.width + 2 * margin, area.size.height + 2 * margin}};
    double scale = c.scale();
    // Sizes are in pixels and rounded up, so a fraction at the edge is not cut off: 100.3 units at
    // scale 2 need 201 pixels.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(bounds.size.width * scale)),
                                                          int(std::ceil(bounds.size.height * scale)));
    {
        draw::Canvas offscreen(picture, scale);
        // Drawing uses the layout's coordinates, so the area's corner is moved to the picture's
        // origin.
        offscreen.translate(-bounds.minX(), -bounds.minY());
        // Starts at the outermost level and not at drawElement, which would apply the insertion
        // transition a second time. The picture thus shows the element fully inserted.
        drawLevel(offscreen, e, e.modifiers.size(), ink);
    }
    cairo_t* cr = c.cairo();
    cairo_save(cr);
    cairo_translate(cr, bounds.minX(), bounds.minY());
    // Undoes the pixel scale, so that at scale 2 a picture 200 pixels wide covers 100 units again.
    // The translation comes before it because the bounds are in units.
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // The surface is not destroyed here; it is handed over with the bounds and scale needed to
    // paint it again in the same place.
    departures.keep(e, picture, bounds, scale);
}

void Painter::drawElement(draw::Canvas& c, Element& e, Ink ink) {
    const Geometry* g = findGeometry(e);
    // drawLevel indexes levels and modifiers together, so there must be one level more than there
    // are modifiers. An element whose modifiers changed in number since its last layout is
    // skipped.
    if (!g || !e.layout.valid || g->levels.size() != e.modifiers.size() + 1 || outOfSight(c, e))
        return;
    const auto* value = e.modifier<mod::TransitionValue>();
    auto body = [&](draw::Canvas& k) {
        if (value && &k == screenCanvas)
            drawKeepingPicture(k, e, ink);
        else
            drawLevel(k, e, e.modifiers.size(), ink);
    };
    // A progress of 1 or more means the element is fully in, and it is drawn without any wrapping.
    double progress = animator.insertion(e);
    if (progress >= 1) {
        body(c);
        return;
    }
    // An element being inserted without a transition of its own fades in.
    Transition transition = value ? value->transition : Transition::opacity();
    Point shift = transitionOffset(transition, e.layout.frame, window, progress);
    c.save();
    c.translate(shift.x, shift.y);
    if (transition.kind == TransitionKind::scale)
        c.scaleBy(progress, progress, anchorPoint(UnitPoint::center, e.layout.frame));
    bool fades = transition.kind == TransitionKind::opacity || transition.kind == TransitionKind::scale;
    // The layer makes the element fade as one picture; fading its parts one by one would let them
    // show through each other where they overlap.
    if (fades)
        c.beginLayer();
    body(c);
    if (fades)
        c.endLayer(std::clamp(progress, 0.0, 1.0));
    c.restore();
}

void Painter::drawChildren(draw::Canvas& c, Element& e, Ink ink) {
    // The children as laid out: groups and ForEach without modifiers of their own are looked through.
    std::vector<Element*> children = layoutChildren(e);
    // A missing z index counts as 0. The sort is stable, so equal children keep their order and
    // later ones paint on top: with 0, 1, 0 the first is painted, then the third, then the second.
    std::stable_sort(children.begin(), children.end(), [](const Element* a, const Element* b) {
        const auto* za = a->modifier<mod::ZIndex>();
        const auto* zb = b->modifier<mod::ZIndex>();
        return (za ? za->value : 0) < (zb ? zb->value : 0);
    });
    for (Element* child : children)
        drawElement(c, *child, ink);
}

void Painter::drawAttachment(draw::Canvas& c, Element& owner, std::size_t modifierIndex, Ink ink) {
    for (auto& attachment : owner.attachments)
        if (attachment.modifierIndex == modifierIndex && attachment.element &&
            (attachment.role == AttachmentRole::background || attachment.role == AttachmentRole::overlay))
            drawElement(c, *attachment.element, ink);
}

void Painter::drawBackground(draw::Canvas& c, Element& e, std::size_t index, Rect r, Ink ink) {
    const auto& background = std::get<mod::Background>(e.modifiers[index]->value);
    if (background.style) {
        // A background that ignores safe areas reaches the window's edges where its view touches them.
        Rect area = extendedIntoSafeArea(r, background.ignoresSafeAreaEdges, window, findGeometry(e)->safeArea);
        // The colour or gradient goes down first and an attached background view on top of it; a
        // style without a shape fills the whole rectangle.
        c.fill(resolve(background.shape.value_or(Shape::rectangle())), area, resolve(*background.style));
    }
    drawAttachment(c, e, index, ink);
}

void Painter::withTransforms(draw::Canvas& c, Element& e, std::size_t level, Rect r,
                             const std::function<void(draw::Canvas&)>& inner) {
    // The level has to be at least 1: level 0 is the primitive, has no modifier, and would make
    // the index wrap around.
    const std::size_t index = level - 1;
    const auto& value = e.modifiers[index]->value;
    if (const auto* offset = std::get_if<mod::Offset>(&value)) {
        c.save();
        // The number after the index tells the parts of one modifier apart, here 0 for x and 1 for
        // y, so each has its own animated value. Save and restore keep the shift from reaching
        // siblings.
        c.translate(animator.value(e, index, 0, offset->x), animator.value(e, index, 1, offset->y));
        inner(c);
        c.restore();
    } else if (const auto* rotation = std::get_if<mod::Rotation>(&value)) {
        double degrees = animator.value(e, index, 0, rotation->angle.inDegrees());
        c.save();
        if (std::isfinite(degrees)) // an angle that is not a number turns nothing
            c.rotate(degrees, anchorPoint(rotation->anchor, r));
        inner(c);
        c.restore();
    } else if (const auto* scale = std::get_if<mod::Scale>(&value)) {
        c.save();
        c.scaleBy(animator.value(e, index, 0, scale->x), animator.value(e, index, 1, scale->y),
                  anchorPoint(scale->anchor, r));
        inner(c);
        c.restore();
    } else if (const auto* opacity = std::get_if<mod::Opacity>(&value)) {
        // Only a value strictly between 0 and 1 pays for a layer: 0 draws nothing, 1 draws
        // directly. The clamp catches animated values that run past either end.
        double alpha = std::clamp(animator.value(e, index, 0, opacity->value), 0.0, 1.0);
        if (alpha <= 0)
            return;
        if (alpha >= 1) {
            inner(c);
            return;
        }
        c.beginLayer();
        inner(c);
        c.endLayer(alpha);
    } else if (const auto* shadow = std::get_if<mod::ShadowValue>(&value)) {
        const Shadow& s = shadow->shadow;
        draw::ShadowStyle style{resolve(s.color), s.radius, s.x, s.y};
        // With a known outline the shadow is cast from that shape; otherwise only the level's
        // rectangle is passed along with the content. Either way withShadow receives the inner
        // drawing too.
        if (auto outline = silhouetteOf(e, index))
            c.withShadow(outline->shape, outline->rect, style, inner);
        else
            c.withShadow(r, style, inner);
    } else if (const auto* clip = std::get_if<mod::ClipShape>(&value)) {
        c.save();
        c.clip(resolve(clip->shape), r);
        inner(c);
        c.restore();
    } else if (const auto* corner = std::get_if<mod::CornerRadius>(&value)) {
        c.save();
        c.clip(draw::Shape::roundedRectangle(corner->radius, false), r);
        inner(c);
        c.restore();
    } else {
        inner(c);
    }
}

// Draws one level and, through it, the levels inside. With padding then a background, level 2
// fills its rectangle first, then level 1 passes through to the primitive at level 0. The caller
// must have checked the geometry, as it is used here without a test.
void Painter::drawLevel(draw::Canvas& c, Element& e, std::size_t level, Ink ink) {
    const Geometry& g = *findGeometry(e);
    Rect r = g.levels[level];
    if (level == 0) {
        drawPrimitive(c, e, r, ink);
        return;
    }
    const std::size_t index = level - 1;
    const auto& value = e.modifiers[index]->value;
    // A background is painted before the inner level and an overlay after it; that order alone
    // puts one beneath and the other above.
    if (std::holds_alternative<mod::Background>(value)) {
        drawBackground(c, e, index, r, ink);
        drawLevel(c, e, index, ink);
        return;
    }
    if (std::holds_alternative<mod::Overlay>(value)) {
        drawLevel(c, e, index, ink);
        drawAttachment(c, e, index, ink);
        return;
    }
    // The callback draws on the canvas it is given, not on the captured one, so a wrapper may
    // substitute another.
    withTransforms(c, e, level, r, [&](draw::Canvas& inner) { drawLevel(inner, e, index, ink); });
}

void Painter::drawImage(draw::Canvas& c, Element& e, Rect r, Ink ink) {
    const auto& image = e.props<ImageProps>();
    auto& assets = draw::AssetCatalog::shared();
    if (image.isSymbol) {
        auto glyph = assets.symbol(image.name);
        if (!glyph)
            return; // an empty frame
        // The glyph is shaped at the shorter side and centred by its measured size, so in a frame
        // 30 by 20 it is set at 20 and not stretched.
        double side = std::min(r.size.width, r.size.height);
        auto block = draw::shapedText(*glyph, {draw::iconFamily, side});
        Size s{block->size().width, block->size().height};
        c.drawText(*block, {r.midX() - s.width / 2, r.midY() - s.height / 2}, inkColor(e, ink.tinted));
        return;
    }
    if (const draw::SvgImage* svg = assets.image(image.name))
        c.drawImage(*svg, r);
}

void Painter::drawShape(draw::Canvas& c, Element& e, Rect r) {
    const auto& props = e.props<ShapeProps>();
    draw::Shape shape = resolve(props.shape);
    // A shape with neither fill nor stroke is filled with the element's ink; one with only a
    // stroke stays hollow. The stroke comes second and lies over the fill.
    if (props.fill || !props.stroke) {
        draw::Paint paint = props.fill ? resolve(*props.fill) : draw::Paint{inkColor(e, false)};
        c.fill(shape, r, paint);
    }
    if (props.stroke) {
        draw::StrokeStyle style;
        style.lineWidth = props.strokeStyle.lineWidth;
        style.placement = props.strokeInside ? draw::StrokePlacement::inside : draw::StrokePlacement::centered;
        // These casts go by number, so both cap enumerations must list their values in the same
        // order; the same holds for the joins below.
        style.cap = draw::LineCap(int(props.strokeStyle.lineCap));
        style.join = draw::LineJoin(int(props.strokeStyle.lineJoin));
        c.stroke(shape, r, resolve(*props.stroke), style);
    }
}

void Painter::drawPrimitive(draw::Canvas& c, Element& e, Rect r, Ink ink) {
    switch (e.kind()) {
    case Kind::text:
        // The block was chosen during placement; without one nothing is drawn.
        if (const Geometry* g = findGeometry(e); g && g->shownText)
            c.drawText(*g->shownText, r.origin, inkColor(e, ink.tinted));
        return;
    case Kind::image:
        drawImage(c, e, r, ink);
        return;
    case Kind::shape:
        drawShape(c, e, r);
        return;
    case Kind::divider:
        c.fill(draw::Shape::rectangle(), r, draw::colors::separator);
        return;
    case Kind::scrollView:
        c.save();
        c.clip(draw::Shape::rectangle(), r);
        drawChildren(c, e, ink);
        c.restore();
        // Drawn after the clip is lifted and the content is done, so the indicators lie on top.
        drawIndicators(c, e);
        return;
    case Kind::list:
        drawList(c, e, r, ink);
        return;
    case Kind::navigationView:
        drawNavigation(c, e, ink);
        return;
    case Kind::button:
    case Kind::navigationLink:
        // The ink starts anew here: content is tinted unless this button's style is plain,
        // whatever was handed down from outside.
        drawChildren(c, e, {e.environment.buttonStyle != ButtonStyle::plain});
        return;
    case Kind::textField:
    case Kind::secureField:
    case Kind::textEditor:
    case Kind::datePicker:
    case Kind::progressView:
    case Kind::map:
        drawControl(c, e, r, ink);
        return;
    default:
        // Other kinds, stacks and groups among them, paint nothing themselves and pass the ink on
        // unchanged.
        drawChildren(c, e, ink);
        return;
    }
}

} // namespace ui::layout
