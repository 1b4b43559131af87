/*
 * Builds the value tree that describes the UI. A node is a cheap handle on a shared, constant base
 * (kind, props, children) plus a chain of modifiers linked from the outermost inwards. Every
 * modifying call returns a changed copy and leaves the original as it was, so nodes can be reused
 * and share their common parts. Most calls wrap a value and pass it to modified(), while the shape
 * calls replace the base instead.
 */
#include "ui/Node.hpp"

#include <cassert>

namespace ui {

Node::Node() : Node(std::make_shared<const NodeBase>()) {}

Node::Node(std::shared_ptr<const NodeBase> base) : basePtr(std::move(base)) {}

// Each link stores its depth, so the count needs no walk along the chain.
std::size_t Node::modifierCount() const {
    return outermost ? outermost->depth : 0;
}

std::vector<const Modifier*> Node::modifiers() const {
    std::vector<const Modifier*> list;
    modifiers(list);
    return list;
}

// Fills the list with the innermost modifier at index 0. The pointers lead into the links of the
// chain, so they are valid only as long as some node keeps that chain alive. Passing the same
// vector again reuses its storage.
void Node::modifiers(std::vector<const Modifier*>& out) const {
    out.resize(modifierCount());
    std::size_t i = out.size();
    for (const ModifierLink* link = outermost.get(); link; link = link->inner.get()) {
        // The chain starts at the outermost link, so the slots are filled from the back: with two
        // modifiers, the outermost goes to index 1 and the one inside it to index 0.
        out[--i] = &link->modifier;
    }
}

// The key gives a child its identity among its siblings when the tree is reconciled.
Node Node::withKey(std::string key) const {
    Node n = *this;
    n.keyValue = std::move(key);
    return n;
}

// Key and modifiers carry over; only the base is exchanged.
Node Node::withBase(std::shared_ptr<const NodeBase> base) const {
    Node n = *this;
    n.basePtr = std::move(base);
    return n;
}

// Adds one link around the existing chain. A text with padding has depth 1, and a background added
// to it makes a link of depth 2 whose `inner` is the padding link. The padded text itself still
// ends at depth 1.
Node Node::modified(Modifier modifier) const {
    Node n = *this;
    std::size_t depth = modifierCount() + 1;
    // `outermost` here is this node's own chain, which the new link shares and does not copy. Two
    // nodes derived from the same one thus have the same inner links.
    n.outermost = std::make_shared<const ModifierLink>(ModifierLink{std::move(modifier), outermost, depth});
    return n;
}

Node makeNode(Kind kind, Props props, std::vector<Node> children) {
    return Node(std::make_shared<const NodeBase>(NodeBase{kind, std::move(props), std::move(children)}));
}

namespace {
constexpr double defaultPadding = 16;

// Changes the props of a shape by copying its base. The style belongs to the shape itself and not
// to a wrapping modifier, so fill, stroke and trim have to be called before padding, frame and the
// like.
Node withShape(const Node& node, const std::function<void(ShapeProps&)>& change) {
    assert(node.kind() == Kind::shape && node.modifierCount() == 0 && "shape styles apply to a bare shape");
    // The copy is needed because other nodes may share the base; they must keep their old style.
    auto base = std::make_shared<NodeBase>(node.base());
    change(std::get<ShapeProps>(base->props));
    return node.withBase(std::move(base));
}
} // namespace

// Layout
Node Node::padding() const { return padding(Edge::all, defaultPadding); }
// The padding overloads fill in missing edges or length and end in the one that takes EdgeInsets,
// so each call adds a single modifier.
Node Node::padding(double length) const { return padding(Edge::all, length); }
Node Node::padding(Edge edges) const { return padding(edges, defaultPadding); }
Node Node::padding(Edge edges, double length) const { return padding(EdgeInsets::on(edges, length)); }
Node Node::padding(EdgeInsets insets) const { return modified({mod::Padding{insets}}); }
// Frame is itself a modifier value and goes into the chain without a wrapper.
Node Node::frame(const Frame& f) const { return modified({f}); }
Node Node::fixedSize(bool horizontal, bool vertical) const { return modified({mod::FixedSize{horizontal, vertical}}); }
Node Node::offset(double x, double y) const { return modified({mod::Offset{x, y}}); }
Node Node::zIndex(double z) const { return modified({mod::ZIndex{z}}); }
Node Node::ignoresSafeArea(Edge edges) const { return modified({mod::IgnoresSafeArea{edges}}); }
// `ratio` may be left empty, as scaledToFill() and scaledToFit() do if the default argument is
// empty.
Node Node::aspectRatio(ContentMode mode, std::optional<double> ratio) const {
    return modified({mod::AspectRatio{mode, ratio}});
}
Node Node::scaledToFill() const { return aspectRatio(ContentMode::fill); }
Node Node::scaledToFit() const { return aspectRatio(ContentMode::fit); }
Node Node::resizable() const { return modified({mod::Resizable{}}); }

// Text and colour
Node Node::font(const Font& f) const { return modified({mod::FontValue{f}}); }
Node Node::fontWeight(FontWeight w) const { return modified({mod::FontWeightValue{w}}); }
Node Node::bold(bool on) const { return modified({mod::Bold{on}}); }
Node Node::foregroundColor(const Color& c) const { return modified({mod::ForegroundColor{c}}); }
Node Node::tint(const Color& c) const { return modified({mod::Tint{c}}); }
Node Node::lineLimit(std::optional<int> lines) const { return modified({mod::LineLimit{lines}}); }
Node Node::truncationMode(TruncationMode m) const { return modified({mod::Truncation{m}}); }
Node Node::multilineTextAlignment(TextAlignment a) const { return modified({mod::MultilineTextAlignment{a}}); }

// Decoration
Node Node::background(const ShapeStyle& style, Edge ignoresSafeAreaEdges) const {
    // Background serves three overloads, telling them apart by which optional members are set: a
    // style alone, a style with a shape, or a view. Only the last one gets an element of its own
    // in the tree.
    return modified({mod::Background{style, std::nullopt, std::nullopt, Alignment::center, ignoresSafeAreaEdges}});
}
Node Node::background(const Shape& shape, const ShapeStyle& style) const {
    return modified({mod::Background{style, shape, std::nullopt, Alignment::center, Edge{}}});
}
Node Node::background(const Node& view, Alignment alignment) const {
    return modified({mod::Background{std::nullopt, std::nullopt, view, alignment, Edge{}}});
}
// Unlike a background, an overlay always holds a view, so it always leads to an attached element.
Node Node::overlay(const Node& view, Alignment alignment) const { return modified({mod::Overlay{view, alignment}}); }
Node Node::cornerRadius(double r) const { return modified({mod::CornerRadius{r}}); }
Node Node::clipShape(const Shape& s) const { return modified({mod::ClipShape{s}}); }
Node Node::shadow(const Shadow& s) const { return modified({mod::ShadowValue{s}}); }
Node Node::shadow(double radius) const { return shadow(Shadow{Color::shadow(), radius, 0, 0}); }
Node Node::opacity(double v) const { return modified({mod::Opacity{v}}); }
Node Node::rotationEffect(Angle a, UnitPoint anchor) const { return modified({mod::Rotation{a, anchor}}); }
// Uniform scaling is the two-axis form with the same factor twice.
Node Node::scaleEffect(double s, UnitPoint anchor) const { return scaleEffect(s, s, anchor); }
Node Node::scaleEffect(double x, double y, UnitPoint anchor) const { return modified({mod::Scale{x, y, anchor}}); }
Node Node::contentShape(const Shape& s) const { return modified({mod::ContentShape{s}}); }

// Shapes
Node Node::fill(const ShapeStyle& style) const {
    // Touches the fill alone, so a shape can have both a fill and a stroke, in whichever order
    // they are set.
    return withShape(*this, [&](ShapeProps& p) { p.fill = style; });
}
Node Node::stroke(const ShapeStyle& style, double lineWidth) const {
    return stroke(style, StrokeStyle{lineWidth, LineCap::butt, LineJoin::miter});
}
Node Node::stroke(const ShapeStyle& style, const StrokeStyle& s) const {
    return withShape(*this, [&](ShapeProps& p) {
        p.stroke = style;
        p.strokeStyle = s;
        // Set explicitly so that the last call decides: stroke() after strokeBorder() moves the
        // line back from the inside of the edge.
        p.strokeInside = false;
    });
}
Node Node::strokeBorder(const ShapeStyle& style, double lineWidth) const {
    return withShape(*this, [&](ShapeProps& p) {
        p.stroke = style;
        p.strokeStyle = StrokeStyle{lineWidth, LineCap::butt, LineJoin::miter};
        p.strokeInside = true;
    });
}
Node Node::trim(double from, double to) const {
    // Both ends are stored as given, without clamping or ordering.
    return withShape(*this, [&](ShapeProps& p) {
        p.trimFrom = from;
        p.trimTo = to;
    });
}

// Animation and interaction
Node Node::transition(const Transition& t) const { return modified({mod::TransitionValue{t}}); }
Node Node::disabled(bool d) const { return modified({mod::Disabled{d}}); }
Node Node::onTapGesture(std::function<void()> action) const { return onTapGesture(1, std::move(action)); }
Node Node::onTapGesture(int count, std::function<void()> action) const {
    return modified({mod::OnTap{count, std::move(action)}});
}
Node Node::onAppear(std::function<void()> action) const { return modified({mod::OnAppear{std::move(action)}}); }
Node Node::onDisappear(std::function<void()> action) const { return modified({mod::OnDisappear{std::move(action)}}); }
Node Node::onSubmit(std::function<void()> action) const { return modified({mod::OnSubmit{std::move(action)}}); }
// Keeps the binding itself, so that focus can be read and written later through the same source.
Node Node::focused(const Binding<bool>& isFocused) const { return modified({mod::Focused{isFocused}}); }
Node Node::keyboardType(KeyboardType t) const { return modified({mod::Keyboard{t}}); }
Node Node::autocorrectionDisabled(bool d) const { return modified({mod::AutocorrectionDisabled{d}}); }
Node Node::autocapitalization(Autocapitalization m) const { return modified({mod::AutocapitalizationValue{m}}); }

// Styles
Node Node::buttonStyle(ButtonStyle s) const { return modified({mod::ButtonStyleValue{s}}); }
Node Node::listStyle(ListStyle s) const { return modified({mod::ListStyleValue{s}}); }
Node Node::textFieldStyle(TextFieldStyle s) const { return modified({mod::TextFieldStyleValue{s}}); }
Node Node::progressViewStyle(ProgressStyle s) const { return modified({mod::ProgressStyleValue{s}}); }
Node Node::datePickerStyle(DatePickerStyle s) const { return modified({mod::DatePickerStyleValue{s}}); }
Node Node::scrollIndicators(Visibility v) const { return modified({mod::ScrollIndicators{v}}); }
// The view becomes an attachment of the element that carries this modifier.
Node Node::listRowBackground(const Node& view) const { return modified({mod::ListRowBackground{view}}); }

// Navigation and presentation
Node Node::navigationTitle(std::string title) const { return modified({mod::NavigationTitle{std::move(title)}}); }
Node Node::navigationBarTitleDisplayMode(TitleDisplay m) const { return modified({mod::TitleDisplayMode{m}}); }
Node Node::toolbar(std::vector<ToolbarItem> items) const { return modified({mod::Toolbar{std::move(items)}}); }
// The binding decides whether the alert shows. An empty `buttons` list is allowed; a default
// button is supplied when the alert is looked up.
Node Node::alert(std::string title, const Binding<bool>& isPresented, std::vector<AlertButton> buttons,
                 std::string message) const {
    return modified({mod::Alert{std::move(title), isPresented, std::move(buttons), std::move(message)}});
}
// `content` is a finished node, made whether or not the sheet is open. Elements for it are created
// only while `isPresented` is true.
Node Node::sheet(const Binding<bool>& isPresented, const Node& content, std::function<void()> onDismiss) const {
    return modified({mod::Sheet{isPresented, content, std::move(onDismiss)}});
}
Node Node::accessibilityIdentifier(std::string id) const {
    return modified({mod::AccessibilityIdentifier{std::move(id)}});
}

} // namespace ui
