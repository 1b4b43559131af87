#pragma once

#include "ui/Modifiers.hpp"
#include "ui/NodeHandle.hpp"

#include <chrono>
#include <concepts>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// The element vocabulary: functions that make nodes. Containers take their children as a list:
//
//   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10}, {
//       ui::Text("Welcome Back!").font(ui::Font::system(20, ui::FontWeight::bold)),
//       ui::TextField("Enter Password", password.binding()).padding(),
//       ui::when(isLoading, ui::ProgressView()),
//       ui::ForEach(rows, [](const Row& r) { return r.id; }, [](const Row& r) { return ui::Text(r.name); }),
//   })
namespace ui {

using Date = std::chrono::system_clock::time_point;

struct MapCoordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const MapCoordinate&) const = default;
};
struct MapSpan {
    double latitudeDelta = 0.05;
    double longitudeDelta = 0.05;
    bool operator==(const MapSpan&) const = default;
};
struct MapRegion {
    MapCoordinate center;
    MapSpan span;
    bool operator==(const MapRegion&) const = default;
};
struct MapAnnotation {
    std::string id;
    MapCoordinate coordinate;
    Color tint = Color::red();
};

enum class DatePickerComponents : std::uint8_t { date, hourAndMinute, dateAndTime };

struct ViewSpec;

// Properties of each primitive kind (std::monostate for kinds without any).
struct TextProps { std::string text; };
struct ImageProps { std::string name; bool isSymbol = false; };
struct ShapeProps {
    Shape shape;
    std::optional<ShapeStyle> fill;   // none: filled with the foreground colour unless stroked
    std::optional<ShapeStyle> stroke;
    StrokeStyle strokeStyle;
    bool strokeInside = false;        // strokeBorder: the line lies inside the edge
    double trimFrom = 0;
    double trimTo = 1;
};
struct StackProps { Alignment alignment; std::optional<double> spacing; }; // none: default spacing
struct SpacerProps { std::optional<double> minLength; };
struct ScrollProps { Axis axes = Axis::vertical; bool showsIndicators = true; };
struct ButtonProps { std::function<void()> action; };
struct FieldProps { std::string placeholder; Binding<std::string> text; };
struct TextEditorProps { Binding<std::string> text; };
struct DatePickerProps {
    std::string title;
    Binding<Date> selection;
    std::optional<Date> earliest;
    std::optional<Date> latest;
    DatePickerComponents components = DatePickerComponents::date;
};
struct ProgressProps { std::optional<double> fraction; }; // none: indeterminate
struct MapProps {
    Binding<MapRegion> region;
    bool showsUserLocation = false;
    std::optional<MapCoordinate> userLocation;
    std::vector<MapAnnotation> annotations;
};
struct NavigationLinkProps { Node destination; };
struct ViewProps { std::shared_ptr<const ViewSpec> spec; };

using Props = std::variant<std::monostate, TextProps, ImageProps, ShapeProps, StackProps, SpacerProps, ScrollProps,
                           ButtonProps, FieldProps, TextEditorProps, DatePickerProps, ProgressProps, MapProps,
                           NavigationLinkProps, ViewProps>;

struct NodeBase {
    Kind kind = Kind::empty;
    Props props;
    std::vector<Node> children;
};

inline Kind Node::kind() const {
    return basePtr->kind;
}

// Node internals
struct ModifierLink {
    Modifier modifier;
    std::shared_ptr<const ModifierLink> inner;
    std::size_t depth = 1; // number of modifiers from here inwards
};
Node makeNode(Kind kind, Props props = {}, std::vector<Node> children = {});

struct VStackOptions {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;
};
struct HStackOptions {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<double> spacing;
};
struct ZStackOptions {
    Alignment alignment = Alignment::center;
};
struct ScrollOptions {
    Axis axes = Axis::vertical;
    bool showsIndicators = true;
};
struct DatePickerOptions {
    std::optional<Date> earliest;
    std::optional<Date> latest;
    DatePickerComponents components = DatePickerComponents::date;
};

Node EmptyView();
Node Text(std::string text);
Node Image(std::string assetName);       // an image of the asset catalogue
Node SystemImage(std::string symbolName); // a symbol image ("house.fill")
Node Rectangle();
Node RoundedRectangle(double cornerRadius, CornerStyle style = CornerStyle::circular);
Node Circle();
Node Capsule();
Node VStack(std::vector<Node> children);
Node VStack(VStackOptions options, std::vector<Node> children);
Node HStack(std::vector<Node> children);
Node HStack(HStackOptions options, std::vector<Node> children);
Node ZStack(std::vector<Node> children);
Node ZStack(ZStackOptions options, std::vector<Node> children);
Node Group(std::vector<Node> children);
Node Spacer(std::optional<double> minLength = std::nullopt);
Node Divider();
Node ScrollView(Node content);
Node ScrollView(ScrollOptions options, Node content);
Node List(std::vector<Node> rows);
Node Button(std::string title, std::function<void()> action);
Node Button(std::function<void()> action, Node label);
Node TextField(std::string placeholder, Binding<std::string> text);
Node SecureField(std::string placeholder, Binding<std::string> text);
Node TextEditor(Binding<std::string> text);
Node DatePicker(std::string title, Binding<Date> selection, DatePickerOptions options = {});
Node ProgressView();
Node ProgressView(double fraction);
Node Map(MapProps props);
Node NavigationView(Node content);
Node NavigationLink(Node destination, Node label);
Node NavigationLink(std::string title, Node destination);

// `content` while `condition` holds, else nothing; the position is kept either way, so later
// siblings keep their identity (and their state).
Node when(bool condition, Node content);
// `then` or `otherwise`; the two branches have identities of their own.
Node when(bool condition, Node then, Node otherwise);

namespace detail {
inline std::string idText(const std::string& s) { return s; }
inline std::string idText(const char* s) { return s; }
inline std::string idText(std::string_view s) { return std::string(s); }
template <std::integral I>
std::string idText(I i) { return std::to_string(i); }
Node forEachNode(std::vector<Node> children);
} // namespace detail

// One child per item, identified by `idOf(item)` (a text or a whole number), so rows keep their
// state across reorders. Duplicate ids are reported on standard error in debug builds.
template <class Range, class IdOf, class Content>
    requires std::invocable<IdOf&, const std::ranges::range_value_t<Range>&>
Node ForEach(const Range& items, IdOf idOf, Content content) {
    std::vector<Node> children;
    for (const auto& item : items) {
        children.push_back(Node(content(item)).withKey(detail::idText(idOf(item))));
    }
    return detail::forEachNode(std::move(children));
}

// Items that are their own id (distinct texts or numbers).
template <class Range, class Content>
Node ForEach(const Range& items, Content content) {
    return ForEach(items, [](const auto& item) -> const auto& { return item; }, std::move(content));
}

} // namespace ui
