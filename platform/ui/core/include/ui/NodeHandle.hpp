#pragma once

#include "ui/Binding.hpp"
#include "ui/Geometry.hpp"
#include "ui/Style.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The node value type; the element vocabulary is in ui/Node.hpp, the modifiers in ui/Modifiers.hpp.
namespace ui {

// The primitive kind of a node (and of the element installed from it).
enum class Kind : std::uint8_t {
    empty,          // nothing (EmptyView, an absent `when`)
    group,          // children without a layout of their own (`when`, `Group`)
    text,
    image,
    shape,
    vstack,
    hstack,
    zstack,
    spacer,
    divider,
    scrollView,
    list,
    forEach,
    button,
    textField,
    secureField,
    textEditor,
    datePicker,
    progressView,
    map,
    navigationView,
    navigationLink,
    view,           // a screen struct built by ui::view<T>
};

struct NodeBase;
struct ModifierLink;
struct Modifier;
struct Frame;
struct ToolbarItem;
struct AlertButton;
enum class TextAlignment : std::uint8_t;
enum class TruncationMode : std::uint8_t;
enum class ListStyle : std::uint8_t;
enum class ButtonStyle : std::uint8_t;
enum class KeyboardType : std::uint8_t;
enum class Autocapitalization : std::uint8_t;
enum class TitleDisplay : std::uint8_t;
enum class Visibility : std::uint8_t;
enum class ProgressStyle : std::uint8_t;
enum class DatePickerStyle : std::uint8_t;
enum class TextFieldStyle : std::uint8_t;
enum class ContentMode : std::uint8_t;

// A node of a view tree: an immutable value with cheap copies. Modifiers chain and are kept in the
// order written (the first one applied is the innermost):
//
//   ui::Text("LOGIN").font(ui::Font::system(18)).foregroundColor(ui::Color::black()).padding(ui::Edge::top, 10)
class Node {
public:
    Node(); // an empty node

    Kind kind() const;
    const NodeBase& base() const { return *basePtr; }
    // Modifiers in the order written (innermost first).
    std::vector<const Modifier*> modifiers() const;
    void modifiers(std::vector<const Modifier*>& out) const; // the same, reusing `out`
    std::size_t modifierCount() const;
    // The id that ui::ForEach gave this node, if any.
    const std::optional<std::string>& key() const { return keyValue; }
    Node withKey(std::string key) const;

    // Layout
    Node padding() const;                       // default padding (16) on every edge
    Node padding(double length) const;          // on every edge
    Node padding(Edge edges) const;             // default padding on `edges`
    Node padding(Edge edges, double length) const;
    Node padding(EdgeInsets insets) const;
    Node frame(const Frame& frame) const;       // fixed, min, ideal, max sizes and alignment
    Node fixedSize(bool horizontal = true, bool vertical = true) const;
    Node offset(double x, double y) const;
    Node zIndex(double z) const;
    Node ignoresSafeArea(Edge edges = Edge::all) const;
    Node aspectRatio(ContentMode mode, std::optional<double> ratio = std::nullopt) const;
    Node scaledToFill() const;
    Node scaledToFit() const;
    Node resizable() const;                     // images: stretch to the frame offered

    // Text and colour (flow down the tree to the text inside)
    Node font(const Font& font) const;
    Node fontWeight(FontWeight weight) const;
    Node bold(bool on = true) const;
    Node foregroundColor(const Color& color) const;
    Node tint(const Color& color) const;
    Node lineLimit(std::optional<int> lines) const;
    Node truncationMode(TruncationMode mode) const;
    Node multilineTextAlignment(TextAlignment alignment) const;

    // Decoration
    Node background(const ShapeStyle& style, Edge ignoresSafeAreaEdges = Edge{}) const;
    Node background(const Shape& shape, const ShapeStyle& style) const;
    Node background(const Node& view, Alignment alignment = Alignment::center) const;
    Node overlay(const Node& view, Alignment alignment = Alignment::center) const;
    Node cornerRadius(double radius) const;
    Node clipShape(const Shape& shape) const;
    Node shadow(const Shadow& shadow) const;
    Node shadow(double radius) const; // default colour, no offset
    Node opacity(double value) const;
    Node rotationEffect(Angle angle, UnitPoint anchor = UnitPoint::center) const;
    Node scaleEffect(double scale, UnitPoint anchor = UnitPoint::center) const;
    Node scaleEffect(double x, double y, UnitPoint anchor = UnitPoint::center) const;
    Node contentShape(const Shape& shape) const;

    // Shapes (only on ui::Rectangle, ui::RoundedRectangle, ui::Circle, ui::Capsule)
    Node fill(const ShapeStyle& style) const;
    Node stroke(const ShapeStyle& style, double lineWidth = 1) const;
    Node stroke(const ShapeStyle& style, const StrokeStyle& stroke) const;
    Node strokeBorder(const ShapeStyle& style, double lineWidth = 1) const; // inner stroke
    Node trim(double from, double to) const;

    // Animation: the node enters and leaves with `transition`; changes of `value` are animated.
    Node transition(const Transition& transition) const;
    template <class V>
    Node animation(std::optional<Animation> animation, const V& value) const;

    // Interaction
    Node disabled(bool disabled = true) const;
    Node onTapGesture(std::function<void()> action) const;
    Node onTapGesture(int count, std::function<void()> action) const;
    Node onAppear(std::function<void()> action) const;
    Node onDisappear(std::function<void()> action) const;
    // Runs `action` after a step in which `value` (recorded at each evaluation) changed; compared
    // with ==. `action` takes the new value or nothing. A ui::Published field counts every set.
    template <class V, class F>
    Node onChange(const V& value, F action) const;
    Node onSubmit(std::function<void()> action) const;
    Node focused(const Binding<bool>& isFocused) const;
    Node keyboardType(KeyboardType type) const;
    Node autocorrectionDisabled(bool disabled = true) const;
    Node autocapitalization(Autocapitalization mode) const;

    // Styles of controls in this subtree
    Node buttonStyle(ButtonStyle style) const;
    Node listStyle(ListStyle style) const;
    Node textFieldStyle(TextFieldStyle style) const;
    Node progressViewStyle(ProgressStyle style) const;
    Node datePickerStyle(DatePickerStyle style) const;
    Node scrollIndicators(Visibility visibility) const;
    Node listRowBackground(const Node& view) const;

    // Navigation and presentation
    Node navigationTitle(std::string title) const;
    Node navigationBarTitleDisplayMode(TitleDisplay mode) const;
    Node toolbar(std::vector<ToolbarItem> items) const;
    // Presents an alert while `isPresented` is true. A button lowers the flag, then runs its
    // action; with no buttons the alert has one "OK".
    Node alert(std::string title, const Binding<bool>& isPresented, std::vector<AlertButton> buttons,
               std::string message = {}) const;
    // Presents `content` as a sheet while `isPresented` is true; the dismiss gesture lowers the flag.
    Node sheet(const Binding<bool>& isPresented, const Node& content,
               std::function<void()> onDismiss = {}) const;

    Node accessibilityIdentifier(std::string identifier) const;

    // Internal: a node with `modifier` applied outside the ones it has.
    Node modified(Modifier modifier) const;
    Node withBase(std::shared_ptr<const NodeBase> base) const;
    explicit Node(std::shared_ptr<const NodeBase> base);

private:
    std::shared_ptr<const NodeBase> basePtr;
    std::shared_ptr<const ModifierLink> outermost;
    std::optional<std::string> keyValue;
};

} // namespace ui
