/*
 * Builds the nodes that views are written with: each function packs its arguments into the props
 * for one Kind and hands them to makeNode(), with any content as child nodes. Nothing is installed
 * or drawn here; a node is a description that the reconciler later turns into elements. The
 * shorter overloads forward to the fuller ones.
 */
#include "ui/Node.hpp"
#include "ui/View.hpp"

namespace ui {

Node EmptyView() { return makeNode(Kind::empty); }
Node Text(std::string text) { return makeNode(Kind::text, TextProps{std::move(text)}); }
Node Image(std::string assetName) { return makeNode(Kind::image, ImageProps{std::move(assetName), false}); }
// Shares ImageProps with Image(); the flag tells a symbol name from an asset name.
Node SystemImage(std::string symbolName) { return makeNode(Kind::image, ImageProps{std::move(symbolName), true}); }

Node Rectangle() { return makeNode(Kind::shape, ShapeProps{Shape::rectangle()}); }
Node RoundedRectangle(double cornerRadius, CornerStyle style) {
    return makeNode(Kind::shape, ShapeProps{Shape::roundedRectangle(cornerRadius, style)});
}
Node Circle() { return makeNode(Kind::shape, ShapeProps{Shape::circle()}); }
Node Capsule() { return makeNode(Kind::shape, ShapeProps{Shape::capsule()}); }

Node VStack(std::vector<Node> children) { return VStack(VStackOptions{}, std::move(children)); }
Node VStack(VStackOptions o, std::vector<Node> children) {
    // The props carry an alignment for both axes, but the options set only the one across the
    // stack. The other is filled with center; HStack() does the reverse.
    return makeNode(Kind::vstack, StackProps{Alignment{o.alignment, VerticalAlignment::center}, o.spacing},
                    std::move(children));
}
Node HStack(std::vector<Node> children) { return HStack(HStackOptions{}, std::move(children)); }
Node HStack(HStackOptions o, std::vector<Node> children) {
    return makeNode(Kind::hstack, StackProps{Alignment{HorizontalAlignment::center, o.alignment}, o.spacing},
                    std::move(children));
}
Node ZStack(std::vector<Node> children) { return ZStack(ZStackOptions{}, std::move(children)); }
Node ZStack(ZStackOptions o, std::vector<Node> children) {
    // Children lie over each other, so both axes come from the options and there is no spacing.
    return makeNode(Kind::zstack, StackProps{o.alignment, std::nullopt}, std::move(children));
}
Node Group(std::vector<Node> children) { return makeNode(Kind::group, {}, std::move(children)); }
Node Spacer(std::optional<double> minLength) { return makeNode(Kind::spacer, SpacerProps{minLength}); }
Node Divider() { return makeNode(Kind::divider); }
Node ScrollView(Node content) { return ScrollView(ScrollOptions{}, std::move(content)); }
Node ScrollView(ScrollOptions o, Node content) {
    return makeNode(Kind::scrollView, ScrollProps{o.axes, o.showsIndicators}, {std::move(content)});
}
Node List(std::vector<Node> rows) { return makeNode(Kind::list, {}, std::move(rows)); }

Node Button(std::string title, std::function<void()> action) {
    // The title becomes a Text child, so a search for a button by its text finds it the same way
    // as one with a custom label.
    return Button(std::move(action), Text(std::move(title)));
}
Node Button(std::function<void()> action, Node label) {
    return makeNode(Kind::button, ButtonProps{std::move(action)}, {std::move(label)});
}
Node TextField(std::string placeholder, Binding<std::string> text) {
    return makeNode(Kind::textField, FieldProps{std::move(placeholder), std::move(text)});
}
Node SecureField(std::string placeholder, Binding<std::string> text) {
    return makeNode(Kind::secureField, FieldProps{std::move(placeholder), std::move(text)});
}
// Has props of its own without a placeholder, so code reading the text of an input must tell this
// kind from the two fields.
Node TextEditor(Binding<std::string> text) { return makeNode(Kind::textEditor, TextEditorProps{std::move(text)}); }
Node DatePicker(std::string title, Binding<Date> selection, DatePickerOptions o) {
    return makeNode(Kind::datePicker,
                    DatePickerProps{std::move(title), std::move(selection), o.earliest, o.latest, o.components});
}
Node ProgressView() { return makeNode(Kind::progressView, ProgressProps{}); }
Node ProgressView(double fraction) { return makeNode(Kind::progressView, ProgressProps{fraction}); }
Node Map(MapProps props) { return makeNode(Kind::map, std::move(props)); }
Node NavigationView(Node content) { return makeNode(Kind::navigationView, {}, {std::move(content)}); }
Node NavigationLink(Node destination, Node label) {
    // The destination is kept in the props, not among the children: walks of the tree meet the
    // label, while the destination is installed only when pushed.
    return makeNode(Kind::navigationLink, NavigationLinkProps{std::move(destination)}, {std::move(label)});
}
// Takes the label first and the destination second, the reverse of the overload above.
Node NavigationLink(std::string title, Node destination) {
    return NavigationLink(std::move(destination), Text(std::move(title)));
}

// Yields a group in either case, empty when the condition is false, so later siblings keep their
// position: a, when(false, b), c is still three children. The content is an argument and is
// therefore built before the call even when it is not used; it must not rely on the condition
// being true.
Node when(bool condition, Node content) {
    return makeNode(Kind::group, {}, condition ? std::vector<Node>{std::move(content)} : std::vector<Node>{});
}
Node when(bool condition, Node then, Node otherwise) {
    // Each branch has a fixed slot: true gives {{then}, {}} and false gives {{}, {otherwise}}. A
    // change of condition empties one slot and fills the other, so neither content takes the
    // other's place.
    return Group({when(condition, std::move(then)), when(!condition, std::move(otherwise))});
}

namespace detail {
Node forEachNode(std::vector<Node> children) { return makeNode(Kind::forEach, {}, std::move(children)); }
// The spec is shared and const.
Node viewNode(std::shared_ptr<const ViewSpec> spec) { return makeNode(Kind::view, ViewProps{std::move(spec)}); }
} // namespace detail

} // namespace ui
