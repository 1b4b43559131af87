/*
 * Walks the element tree as the painter would, without drawing, and turns what differs from the
 * previous walk into window rectangles. DamageTracker::update starts a Survey at each root;
 * element hashes what an element's painting reads, then level goes through its modifiers from the
 * outermost in, and primitive goes on to the children. The Scope is copied on the way down, so a
 * transform, clip or opacity affects only what lies inside it, while the records all land in one
 * map keyed by uid. Once the walk is done, update compares that map with the last one and merges
 * the differing areas in an AreaList.
 */
#include "Damage.hpp"

#include "Engine.hpp"
#include "ui/Runtime.hpp"
#include "ui/TextEditing.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>
#include <pango/pango-layout.h>
#include <string_view>

namespace ui::layout {
namespace {

// An empty rectangle counts as nothing rather than as a point, so an accumulation can start from
// an empty area without pulling its origin into the result. A 10 by 10 box at (0, 0) and one at
// (20, 5) give 30 by 15 at (0, 0).
Rect united(Rect a, Rect b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    double minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    return {{minX, minY}, {std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY}};
}

Rect intersected(Rect a, Rect b) {
    double minX = std::max(a.minX(), b.minX()), minY = std::max(a.minY(), b.minY());
    double maxX = std::min(a.maxX(), b.maxX()), maxY = std::min(a.maxY(), b.maxY());
    // Rectangles that share only an edge have no common area and give an empty result, unlike in
    // overlaps, where touching counts.
    if (maxX <= minX || maxY <= minY)
        return {};
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// The comparisons include equality, so rectangles that merely touch count as overlapping and
// AreaList joins them into one.
bool overlaps(Rect a, Rect b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

double area(Rect r) {
    return r.size.width * r.size.height;
}

Rect grown(Rect r, double by) {
    return {{r.minX() - by, r.minY() - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

struct Hash {
    // Default start for an element's look. Scope::inherit starts from the hash carried so far
    // instead, which chains nested effects.
    std::uint64_t value = 0x9e3779b97f4a7c15ull;

    // The running value takes part in each step, so the same words in another order give another
    // hash. Callers must therefore add their values in a fixed order.
    void mix(std::uint64_t v) {
        // splitmix64's finaliser on the running value and the next word
        std::uint64_t z = value ^ (v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        value = z ^ (z >> 31);
    }
    // Both zeros compare equal but differ in their bits, so -0.0 is turned into 0.0 first;
    // otherwise a mere sign flip of zero would count as a change. Other values are compared bit by
    // bit, with no tolerance.
    void add(double d) { mix(std::bit_cast<std::uint64_t>(d == 0 ? 0.0 : d)); }
    // A string enters as a single word, so neighbouring strings cannot run together: "ab" then "c"
    // differs from "a" then "bc". std::hash need not agree between runs of a program, which is
    // enough for looks that are kept in memory only.
    void add(std::string_view s) { mix(std::hash<std::string_view>{}(s)); }
    // Limited to enums and integers, so that a float would widen to the double overload instead of
    // losing its fraction here.
    template <class E>
    requires std::is_enum_v<E> || std::is_integral_v<E>
    void add(E e) { mix(std::uint64_t(e)); }
    void add(Point p) { add(p.x), add(p.y); }
    void add(Size s) { add(s.width), add(s.height); }
    void add(Rect r) { add(r.origin), add(r.size); }
    void add(UnitPoint p) { add(p.x), add(p.y); }
    void add(const EdgeInsets& e) { add(e.top), add(e.leading), add(e.bottom), add(e.trailing); }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.alpha), add(std::string_view(c.name)); }
    void add(const Gradient& g) {
        // The number of colours goes first, which separates the list from whatever is added after
        // it.
        add(g.colors.size());
        for (const Color& c : g.colors)
            add(c);
    }
    void add(const ShapeStyle& style) {
        // The alternative's index goes in before its contents, so two styles of different types
        // stay apart even where their numbers agree.
        add(style.index());
        if (const auto* c = std::get_if<Color>(&style)) {
            add(*c);
        } else if (const auto* l = std::get_if<LinearGradient>(&style)) {
            add(l->gradient), add(l->startPoint), add(l->endPoint);
        } else if (const auto* a = std::get_if<AngularGradient>(&style)) {
            add(a->gradient), add(a->center), add(a->startAngle.radians), add(a->endAngle.radians);
        }
    }
    void add(const Shape& s) { add(s.kind), add(s.cornerRadius), add(s.cornerStyle); }
    void add(const Font& f) {
        // Whether a style is set is hashed beside its value, because value_or alone would make a
        // font without a style look like one explicitly set to body.
        add(f.size), add(f.weight), add(f.style.has_value()), add(f.style.value_or(TextStyle::body));
    }
    void add(const Shadow& s) { add(s.color), add(s.radius), add(s.x), add(s.y); }
    void add(const Transition& t) { add(t.kind), add(t.edge); }
    // The presence flag goes first, so an empty optional differs from one that holds a zero value.
    template <class T> void add(const std::optional<T>& o) {
        add(o.has_value());
        if (o)
            add(*o);
    }
};

// What decides a text layout's pixels besides its font: layouts shaped for other proposals are new
// objects, yet draw alike when their text breaks into the same lines, cut the same way.
void addText(Hash& h, const draw::TextBlock& block) {
    PangoLayout* layout = block.layout();
    h.add(std::string_view(pango_layout_get_text(layout)));
    h.add(pango_layout_is_ellipsized(layout)), h.add(pango_layout_get_alignment(layout));
    // Each line adds its start and length in bytes, so the same text broken at another place gives
    // another hash. The list belongs to the layout and must not be freed or changed here.
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(l->data);
        h.add(line->start_index), h.add(line->length);
    }
    h.add(block.size()), h.add(block.layoutOffset());
}

// An affine map from an element's coordinates to the window's, as the painter's canvas has it.
struct Affine {
    // (xx, yx) is where a unit step along x ends up, (xy, yy) the same for y, and (x0, y0) is
    // where the origin lands.
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    Point apply(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
    // The shift is given in the element's coordinates and passes through the matrix first: under a
    // scale of 2, translate(5, 0) moves x0 by 10. Scale and rotate likewise act on the element's
    // side of the existing map.
    void translate(double dx, double dy) {
        x0 += xx * dx + xy * dy;
        y0 += yx * dx + yy * dy;
    }
    void scale(double sx, double sy) { xx *= sx, yx *= sx, xy *= sy, yy *= sy; }
    void rotate(double radians) {
        double c = std::cos(radians), s = std::sin(radians);
        // Each new column mixes both old ones, so they are read from a copy. From the identity, a
        // quarter turn gives xx = 0, yx = 1, xy = -1 and yy = 0, which takes (1, 0) to (0, 1).
        Affine m = *this;
        xx = m.xx * c + m.xy * s, yx = m.yx * c + m.yy * s;
        xy = m.xy * c - m.xx * s, yy = m.yy * c - m.yx * s;
    }
    // Moving the origin to the point, changing the map and moving back leaves that point where it
    // was. Scaling by 2 about x = 10 gives x0 = 10 - 20 = -10, so 10 maps to 2 * 10 - 10 = 10.
    void about(Point at, const std::function<void(Affine&)>& change) {
        translate(at.x, at.y);
        change(*this);
        translate(-at.x, -at.y);
    }
    // Maps all four corners, since after a rotation any of them may be the outermost. The result
    // is the upright box around the image: a 10 by 10 square turned by 45 degrees gives about 14.1
    // by 14.1.
    Rect bounds(Rect r) const {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (double x : {r.minX(), r.maxX()})
            for (double y : {r.minY(), r.maxY()}) {
                Point p = apply({x, y});
                minX = std::min(minX, p.x), minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
            }
        return {{minX, minY}, {maxX - minX, maxY - minY}};
    }
    // How much a length grows at most.
    double stretch() const { return std::max(std::hypot(xx, yx), std::hypot(xy, yy)); }
    void addTo(Hash& h) const { h.add(xx), h.add(yx), h.add(xy), h.add(yy), h.add(x0), h.add(y0); }
};

// Room around what an element paints for antialiasing and ink that leaves its box a little.
constexpr double edgeMargin = 2;
// Where a leaving element's picture reaches, as the painter keeps it.
constexpr double pictureMargin = 24;

// What a walk of the painted tree has in effect where it stands: the transform, the clip, how far
// the shadows of elements around reach beyond what is painted inside them, and a hash of the
// transforms, layers and ink inherited.
struct Scope {
    Affine m;
    // Held in window coordinates and already cut by the clips further out. Once it is empty,
    // nothing inside adds to its area.
    Rect clip;
    // A length in window units, which is why a shadow's reach is multiplied by the map's stretch
    // before it is added.
    double spread = 0;
    std::uint64_t inherited = 0;

    // Continues the hash from the value inherited so far, so the result depends on the enclosing
    // effects and their order. It enters the look of each element visited below, which is how a
    // parent's opacity change reaches children whose own contents stayed the same.
    void inherit(const std::function<void(Hash&)>& what) {
        Hash h{inherited};
        what(h);
        inherited = h.value;
    }
    // The clip stays an upright box: a rotated clip is widened to its bounds, which may report
    // more than is painted but does not cut off anything visible.
    void clipTo(Rect local) { clip = intersected(clip, m.bounds(local)); }
};

class Survey {
public:
    // Both arguments are held by reference and have to outlive the Survey.
    Survey(const PaintInputs& in, std::unordered_map<std::uint64_t, DamageTracker::Record>& out)
        : inputs(in), records(out) {}

    void element(Element& e, Scope s, std::size_t order);

private:
    const PaintInputs& inputs;
    std::unordered_map<std::uint64_t, DamageTracker::Record>& records;

    // Collects one element's look and area while level and primitive descend through its
    // modifiers. It is handed on by reference, so each level adds to the same pair.
    struct Own {
        Hash look;
        Rect area;
    };
    // The margin is added in the element's coordinates and grows with the transform: 2 under a
    // scale of 3 becomes 6 in the window. The spread is added after clipping, because the shadow
    // of clipped content can fall outside the clip.
    void paints(Own& own, const Scope& s, Rect local, double margin = edgeMargin) {
        Rect r = intersected(s.m.bounds(grown(local, margin)), s.clip);
        if (!r.isEmpty())
            own.area = united(own.area, grown(r, s.spread));
    }
    void level(Element& e, std::size_t level, Scope s, Own& own);
    void primitive(Element& e, Rect r, const Scope& s, Own& own);
    void children(const std::vector<Element*>& list, const Scope& s);
    void attachments(Element& e, std::size_t modifierIndex, const Scope& s);
    void contents(Element& e, Own& own);
};

// The position among the siblings goes into the look, so two children that swap places are both
// reported even if their areas stay the same; drawing order decides which one covers the other.
void Survey::children(const std::vector<Element*>& list, const Scope& s) {
    for (std::size_t i = 0; i < list.size(); ++i)
        element(*list[i], s, i);
}

// The attached views get the scope as it stands at their modifier: transforms and clips further
// out apply to them, those further in do not. Each one is recorded as an element of its own.
void Survey::attachments(Element& e, std::size_t modifierIndex, const Scope& s) {
    for (auto& a : e.attachments)
        if (a.modifierIndex == modifierIndex && a.element &&
            (a.role == AttachmentRole::background || a.role == AttachmentRole::overlay))
            element(*a.element, s, a.slot);
}

void Survey::element(Element& e, Scope s, std::size_t order) {
    const Geometry* g = findGeometry(e);
    // An element without a placement that matches its modifiers gets no record, and neither does
    // anything below it, so update treats them as gone. The size check also guards level and
    // contents, which index levels and modifiers together.
    if (!g || !e.layout.valid || g->levels.size() != e.modifiers.size() + 1)
        return;
    Own own;
    own.look.add(e.kind());
    own.look.add(order);
    double progress = inputs.animator.insertion(e);
    const auto* transition = e.modifier<mod::TransitionValue>();
    if (progress < 1) {
        Transition t = transition ? transition->transition : Transition::opacity();
        Point shift = transitionOffset(t, e.layout.frame, inputs.window, progress);
        s.m.translate(shift.x, shift.y);
        if (t.kind == TransitionKind::scale) {
            // At zero scale nothing shows. Emptying the clip removes the areas while the walk
            // still records the looks.
            if (progress == 0)
                s.clip = {};
            else
                s.m.about(e.layout.frame.center(), [&](Affine& m) { m.scale(progress, progress); });
        }
        // A fade moves nothing, so the progress has to go into the inherited hash for each step to
        // change the looks of this element and those inside it.
        s.inherit([&](Hash& h) { h.add(t), h.add(progress); });
    }
    if (transition) // drawn through a picture of all it paints, placed where that reaches
        paints(own, s, paintedArea(e, inputs.window), pictureMargin);
    own.look.add(s.inherited);
    // The matrix belongs in the look as well as in the area, since a square turned a quarter about
    // its centre covers the same box but is drawn differently.
    s.m.addTo(own.look);
    contents(e, own);
    level(e, e.modifiers.size(), s, own);
    // A new record starts with a look of 0 and an empty area, so on the first visit the xor and
    // the union store the element's own values unchanged.
    DamageTracker::Record& record = records[e.uid];
    record.look = own.look.value ^ record.look; // an element met twice (never expected) keeps both
    record.area = united(record.area, own.area);
}

// The element's own contents as the painter reads them.
void Survey::contents(Element& e, Own& own) {
    Hash& h = own.look;
    // Dereferenced without a test because element has already returned for an element that has no
    // geometry.
    const Geometry& g = *findGeometry(e);
    for (Rect r : g.levels)
        h.add(r);
    for (Rect r : g.parts)
        h.add(r);
    h.add(g.safeArea);
    const Environment& env = e.environment;
    h.add(env.foregroundColor), h.add(env.tint), h.add(env.enabled), h.add(env.resolvedFont());
    h.add(env.buttonStyle), h.add(env.listStyle), h.add(env.textFieldStyle), h.add(env.scrollIndicators);
    for (std::size_t i = 0; i < e.modifiers.size(); ++i) {
        const auto& value = e.modifiers[i]->value;
        // The type of each modifier is hashed in order, even of those whose values are not read
        // below, so adding, removing or reordering modifiers changes the look.
        h.add(value.index());
        // Takes the value the animator gives for this moment, not the target, so the look changes
        // with each step of an animation. The component number keeps the two axes of an offset or
        // scale apart.
        auto animated = [&](int component, double target) {
            h.add(inputs.animator.value(e, i, component, target));
        };
        if (const auto* b = std::get_if<mod::Background>(&value)) {
            h.add(b->style), h.add(b->shape), h.add(b->ignoresSafeAreaEdges);
        } else if (const auto* c = std::get_if<mod::CornerRadius>(&value)) {
            h.add(c->radius);
        } else if (const auto* clip = std::get_if<mod::ClipShape>(&value)) {
            h.add(clip->shape);
        } else if (const auto* shadow = std::get_if<mod::ShadowValue>(&value)) {
            h.add(shadow->shadow);
        } else if (const auto* opacity = std::get_if<mod::Opacity>(&value)) {
            animated(0, opacity->value);
        } else if (const auto* rotation = std::get_if<mod::Rotation>(&value)) {
            animated(0, rotation->angle.inDegrees()), h.add(rotation->anchor);
        } else if (const auto* scale = std::get_if<mod::Scale>(&value)) {
            animated(0, scale->x), animated(1, scale->y), h.add(scale->anchor);
        } else if (const auto* offset = std::get_if<mod::Offset>(&value)) {
            animated(0, offset->x), animated(1, offset->y);
        } else if (const auto* t = std::get_if<mod::TransitionValue>(&value)) {
            h.add(t->transition);
        } else if (const auto* z = std::get_if<mod::ZIndex>(&value)) {
            h.add(z->value);
        }
    }
    switch (e.kind()) {
    case Kind::text:
        h.add(g.shownText != nullptr);
        if (g.shownText)
            addText(h, *g.shownText);
        return;
    case Kind::image: {
        const auto& image = e.props<ImageProps>();
        h.add(std::string_view(image.name)), h.add(image.isSymbol);
        return;
    }
    case Kind::shape: {
        const auto& shape = e.props<ShapeProps>();
        h.add(shape.shape), h.add(shape.fill), h.add(shape.stroke), h.add(shape.strokeInside);
        h.add(shape.strokeStyle.lineWidth), h.add(shape.strokeStyle.lineCap),
            h.add(shape.strokeStyle.lineJoin);
        h.add(shape.trimFrom), h.add(shape.trimTo);
        return;
    }
    case Kind::scrollView: {
        const auto& scroll = e.props<ScrollProps>();
        h.add(scroll.axes), h.add(scroll.showsIndicators), h.add(e.layout.scrollOffset);
        if (!e.children.empty() && e.children.front()->layout.valid)
            h.add(e.children.front()->layout.frame.size);
        return;
    }
    case Kind::list:
        h.add(e.modifier<mod::Background>() != nullptr);
        return;
    case Kind::navigationView: {
        // Just the bar's own text and flags count here; its leading and trailing items get records
        // of their own through primitive.
        NavigationBar bar = e.runtime.navigationBar(e);
        h.add(std::string_view(bar.title)), h.add(bar.displayMode), h.add(bar.showsBackButton);
        return;
    }
    case Kind::textField:
    case Kind::secureField:
    case Kind::textEditor: {
        // A field's sideways scroll is left out: the painter derives it from the editing state.
        if (e.kind() == Kind::textEditor)
            h.add(std::string_view(e.props<TextEditorProps>().text.get()));
        else
            h.add(std::string_view(e.props<FieldProps>().placeholder)),
                h.add(std::string_view(e.props<FieldProps>().text.get()));
        // Stays null unless this very field is being edited. The caret and anchor are hashed along
        // with the text, so moving the caret or changing the selection is enough to repaint the
        // field.
        const TextEditingModel* editing =
            inputs.edited.editing && inputs.edited.field == e.uid ? inputs.edited.editing : nullptr;
        h.add(editing != nullptr);
        if (editing)
            h.add(std::string_view(editing->text())), h.add(editing->caret()), h.add(editing->anchor());
        return;
    }
    case Kind::datePicker: {
        const auto& picker = e.props<DatePickerProps>();
        h.add(std::string_view(picker.title)), h.add(picker.components);
        h.add(picker.selection.get().time_since_epoch().count());
        return;
    }
    case Kind::progressView: {
        auto fraction = e.props<ProgressProps>().fraction;
        h.add(fraction);
        // Without a fraction the view is a spinner, whose phase comes from the clock, so its look
        // changes as the phase does. With a fraction it stays still until the value changes.
        if (!fraction)
            h.add(spinnerPhase(inputs.animator.now()));
        return;
    }
    case Kind::map: {
        const auto& map = e.props<MapProps>();
        MapRegion region = map.region.get();
        h.add(region.center.latitude), h.add(region.center.longitude);
        h.add(region.span.latitudeDelta), h.add(region.span.longitudeDelta);
        h.add(map.showsUserLocation), h.add(map.userLocation.has_value());
        if (map.userLocation)
            h.add(map.userLocation->latitude), h.add(map.userLocation->longitude);
        for (const MapAnnotation& pin : map.annotations)
            h.add(std::string_view(pin.id)), h.add(pin.coordinate.latitude), h.add(pin.coordinate.longitude),
                h.add(pin.tint);
        return;
    }
    default:
        return;
    }
}

// Follows Painter::drawLevel: each modifier's transform, clip or shadow from the outermost in.
void Survey::level(Element& e, std::size_t lvl, Scope s, Own& own) {
    const Geometry& g = *findGeometry(e);
    Rect r = g.levels[lvl];
    // Level 0 is the primitive and level n belongs to modifiers[n - 1]. With two modifiers the
    // walk visits levels 2, 1 and 0, handling modifiers[1], then modifiers[0], then the contents.
    if (lvl == 0)
        return primitive(e, r, s, own);
    const std::size_t index = lvl - 1;
    const auto& value = e.modifiers[index]->value;
    auto animated = [&](int component, double target) {
        return inputs.animator.value(e, index, component, target);
    };
    if (const auto* background = std::get_if<mod::Background>(&value)) {
        // A style is painted by this element and adds to its own area, while attached views are
        // recorded separately.
        if (background->style)
            paints(own, s,
                   extendedIntoSafeArea(r, background->ignoresSafeAreaEdges, inputs.window, g.safeArea));
        attachments(e, index, s);
    } else if (std::holds_alternative<mod::Overlay>(value)) {
        attachments(e, index, s);
    } else if (const auto* offset = std::get_if<mod::Offset>(&value)) {
        s.m.translate(animated(0, offset->x), animated(1, offset->y));
    } else if (const auto* rotation = std::get_if<mod::Rotation>(&value)) {
        double degrees = animated(0, rotation->angle.inDegrees());
        // The anchor is a fraction of the box: (0.5, 0.5) in a 100 by 40 box at the origin is the
        // point (50, 20).
        Point at{r.minX() + rotation->anchor.x * r.size.width, r.minY() + rotation->anchor.y * r.size.height};
        // The sine and cosine of an infinite or undefined angle would fill the matrix with NaN, so
        // such a rotation is left out.
        if (std::isfinite(degrees))
            s.m.about(at, [&](Affine& m) { m.rotate(degrees * std::numbers::pi / 180); });
    } else if (const auto* scale = std::get_if<mod::Scale>(&value)) {
        double sx = animated(0, scale->x), sy = animated(1, scale->y);
        Point at{r.minX() + scale->anchor.x * r.size.width, r.minY() + scale->anchor.y * r.size.height};
        // A zero on either axis flattens the content to nothing. The walk goes on with an empty
        // clip, so the elements inside keep their records but add no area.
        if (sx == 0 || sy == 0)
            s.clip = {};
        else
            s.m.about(at, [&](Affine& m) { m.scale(sx, sy); });
    } else if (const auto* opacity = std::get_if<mod::Opacity>(&value)) {
        double alpha = std::clamp(animated(0, opacity->value), 0.0, 1.0);
        // Nothing inside a fully transparent level is visited. The elements there lose their
        // records, so update reports their old areas when the opacity reaches 0 and their new ones
        // when it rises again.
        if (alpha <= 0)
            return;
        s.inherit([&](Hash& h) { h.add(alpha); });
    } else if (const auto* shadow = std::get_if<mod::ShadowValue>(&value)) {
        // The blur reaches three deviations (the radius) and a device pixel beyond the content.
        const Shadow& sh = shadow->shadow;
        // A radius of 4 reaches 3 * 4 + 2 = 14 on each side; a negative radius counts as 0.
        double reach = 3 * std::max(0.0, sh.radius) + edgeMargin;
        // The shadow of the box itself is this element's own area. Where the shadow follows the
        // content instead, the elements inside also carry its reach as spread: 14 with an offset
        // of (0, 3) adds 17 times the stretch.
        paints(own, s, grown(r, reach).offsetBy(sh.x, sh.y));
        // A shadow cast by the content's own outline does not change with what is inside it.
        if (!silhouetteOf(e, index))
            s.spread += (reach + std::abs(sh.x) + std::abs(sh.y)) * s.m.stretch();
    } else if (std::holds_alternative<mod::ClipShape>(value) ||
               std::holds_alternative<mod::CornerRadius>(value)) {
        // Clips to the box and ignores the rounding of the shape. A changed shape or radius shows
        // up in the element's look instead.
        s.clipTo(r);
    }
    if (!std::holds_alternative<mod::Offset>(value) && !std::holds_alternative<mod::Rotation>(value) &&
        !std::holds_alternative<mod::Scale>(value))
        return level(e, index, s, own);
    // Just offset, rotation and scale get here, each adding the matrix as it stands after its own
    // change.
    s.inherit([&](Hash& h) { s.m.addTo(h); });
    level(e, index, s, own);
}

// Follows Painter::drawPrimitive: what the element paints itself and the children it draws.
void Survey::primitive(Element& e, Rect r, const Scope& s, Own& own) {
    switch (e.kind()) {
    case Kind::text:
    case Kind::image: {
        // Glyphs may reach a little past their line box, a symbol's line past its box.
        double size = e.kind() == Kind::text ? e.environment.resolvedFont().size
                                             : std::max(r.size.width, r.size.height);
        // A 16 point font gives a margin of 2 + 16 / 4 = 6, a 24 by 40 image 2 + 40 / 4 = 12.
        paints(own, s, r, edgeMargin + size / 4);
        return;
    }
    case Kind::shape: {
        const auto& shape = e.props<ShapeProps>();
        // A stroke centred on the outline reaches half its width beyond it. The full width is
        // allowed for, so a 6 wide line gives a margin of 8.
        paints(own, s, r, edgeMargin + (shape.stroke ? shape.strokeStyle.lineWidth : 0));
        return;
    }
    case Kind::scrollView:
    case Kind::list: {
        paints(own, s, r);
        Scope inside = s;
        // Children scrolled out of view still get records, but with an empty area, so changes in
        // them cause no damage until they come into sight.
        inside.clipTo(r);
        if (e.kind() == Kind::scrollView)
            return children(layoutChildren(e), inside);
        auto rows = layoutChildren(e);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Row backgrounds hang on the row but are handled by the list, since attachments takes
            // just the background and overlay roles. They share the row's index.
            for (auto& a : rows[i]->attachments)
                if (a.role == AttachmentRole::listRowBackground && a.element)
                    element(*a.element, inside, i);
            element(*rows[i], inside, i);
        }
        return;
    }
    case Kind::navigationView: {
        paints(own, s, r);
        // The last pushed screen is on show, or the first child when nothing is pushed. Covered
        // screens are not walked, so pushing or popping makes one screen's records vanish and
        // another's appear.
        Element* screen = !e.pushed.empty() ? e.pushed.back().get()
                                            : (e.children.empty() ? nullptr : e.children.front().get());
        if (screen)
            element(*screen, s, e.pushed.size());
        NavigationBar bar = e.runtime.navigationBar(e);
        Scope items = s;
        items.inherit([](Hash& h) { h.add(true); }); // tinted
        // The count runs on from the leading to the trailing side: two leading items and one
        // trailing item get 1, 2 and 3.
        std::size_t order = 0;
        for (const auto* side : {&bar.leading, &bar.trailing})
            for (Element* item : *side)
                element(*item, items, ++order);
        return;
    }
    case Kind::button:
    case Kind::navigationLink: {
        // The ink of a label depends on the button's style, so switching between plain and another
        // style has to reach the looks of the children, not just the button's own.
        Scope inside = s;
        inside.inherit([&](Hash& h) { h.add(e.environment.buttonStyle != ButtonStyle::plain); }); // tinted
        return children(layoutChildren(e), inside);
    }
    case Kind::textField:
    case Kind::secureField:
    case Kind::textEditor:
    case Kind::datePicker: // a line of text centred in a box that may be lower than the line
        paints(own, s, r, edgeMargin + e.environment.resolvedFont().size / 4);
        return;
    case Kind::progressView:
    case Kind::divider:
        paints(own, s, r);
        return;
    case Kind::map: // the map layer keeps to the frame; its pins stand a little above their points
        paints(own, s, r, pictureMargin);
        return;
    default: // containers paint nothing of their own
        return children(layoutChildren(e), s);
    }
}

} // namespace

// Between calls no two rectangles in the list overlap or touch, and there are at most `most` of
// them. An empty rectangle is dropped, as it could only stretch a union.
void AreaList::add(Rect r) {
    if (r.isEmpty())
        return;
    // Swallow what it overlaps, until it overlaps nothing left.
    for (bool merged = true; merged;) {
        // The union may reach rectangles that r itself did not, including ones already passed, so
        // the scan starts over after each merge. The erase also ends the use of the iterator,
        // hence the break.
        merged = false;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (overlaps(*it, r)) {
                r = united(r, *it);
                list.erase(it);
                merged = true;
                break;
            }
    }
    list.push_back(r);
    if (list.size() <= most)
        return;
    // More than `most` entries means at least two as long as the limit is 1 or more, so these
    // indices exist.
    std::size_t bestA = 0, bestB = 1;
    double bestGrowth = INFINITY;
    for (std::size_t a = 0; a < list.size(); ++a)
        for (std::size_t b = a + 1; b < list.size(); ++b) {
            // The growth is the area the union covers beyond its two parts. Two 10 by 10 boxes at
            // x = 0 and x = 20 join into 30 by 10, a growth of 300 - 200 = 100.
            double growth = area(united(list[a], list[b])) - area(list[a]) - area(list[b]);
            if (growth < bestGrowth)
                bestGrowth = growth, bestA = a, bestB = b;
        }
    Rect joined = united(list[bestA], list[bestB]);
    // The higher index goes first; erasing bestA before it would shift bestB onto another entry.
    list.erase(list.begin() + std::ptrdiff_t(bestB));
    list.erase(list.begin() + std::ptrdiff_t(bestA));
    // The joined rectangle may now touch others, so it goes through the merging again. The list is
    // two shorter by then, so this call stays within the limit and does not join another pair.
    add(joined);
}

std::vector<Rect> DamageTracker::update(const std::vector<Element*>& roots, const PaintInputs& inputs) {
    // After the swap at the end of a call, next holds the frame before last, so it is emptied
    // before the walk refills it.
    next.clear();
    Survey survey(inputs, next);
    Scope top;
    top.clip = inputs.window;
    for (std::size_t i = 0; i < roots.size(); ++i)
        survey.element(*roots[i], top, i);
    AreaList damage;
    // The map's order is unspecified, so which rectangles get joined may vary, but their union
    // still covers each one added.
    for (const auto& [uid, now] : next) {
        auto before = last.find(uid);
        if (before == last.end()) {
            damage.add(now.area);
        } else if (before->second.look != now.look || before->second.area != now.area) {
            damage.add(now.area);
            // The old area is damaged too, since an element that moved or shrank uncovers what was
            // behind it.
            damage.add(before->second.area);
        }
    }
    // Elements that are gone, or that the walk no longer reaches, have to be painted over where
    // they last stood.
    for (const auto& [uid, before] : last)
        if (!next.contains(uid))
            damage.add(before.area);
    std::swap(last, next);
    std::vector<Rect> areas;
    // Shadow spread is added after clipping and can reach past the window, so the areas are cut to
    // it here. An empty result means that nothing visible changed.
    for (Rect r : damage.areas())
        if (Rect in = intersected(r, inputs.window); !in.isEmpty())
            areas.push_back(in);
    return areas;
}

} // namespace ui::layout
