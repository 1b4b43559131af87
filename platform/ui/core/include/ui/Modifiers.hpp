/*
 * Defines the data that a node's modifiers are stored as: option enums, small structs under mod,
 * and the Modifier variant that holds one of those structs. Node::onChange and Node::animation
 * wrap their arguments in such a struct and pass it to modified(). Both record the watched value
 * in a ChangeWatch, which hides the value's type behind a compare function and an action, so the
 * watches of two evaluations can be compared without knowing that type. The template bodies come
 * last because they need Modifier to be complete.
 */
#pragma once

#include "ui/NodeHandle.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

// The modifiers a node carries, as data. Layout, drawing and the hosts read them in the order
// written: `std::get_if<ui::mod::Padding>(&modifier->value)`.
namespace ui {

// Value-initializing one of these enums gives its first enumerator: mod::Truncation{} means head
// and mod::ListStyleValue{} means automatic. Reordering the enumerators would silently change such
// defaults.
enum class TextAlignment : std::uint8_t { leading, center, trailing };
enum class TruncationMode : std::uint8_t { head, middle, tail };
enum class ContentMode : std::uint8_t { fit, fill };
enum class ListStyle : std::uint8_t { automatic, plain, insetGrouped, grouped, inset };
enum class ButtonStyle : std::uint8_t { automatic, plain, borderless, bordered };
enum class KeyboardType : std::uint8_t { standard, emailAddress, numberPad, decimalPad, phonePad, url };
enum class Autocapitalization : std::uint8_t { never, words, sentences, characters };
enum class TitleDisplay : std::uint8_t { automatic, inlineTitle, large };
enum class Visibility : std::uint8_t { automatic, visible, hidden };
enum class ProgressStyle : std::uint8_t { automatic, circular, linear };
enum class DatePickerStyle : std::uint8_t { automatic, compact, graphical, wheel };
enum class TextFieldStyle : std::uint8_t { automatic, plain, roundedBorder };
enum class ToolbarPlacement : std::uint8_t { leading, trailing, principal, bottomBar };
enum class AlertButtonRole : std::uint8_t { normal, cancel, destructive };

// Frame limits; unset members leave the child's own size. Members in the order they must be
// written in a designated initializer:
//   .frame({.width = 220})   .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
struct Frame {
    // Optional, so that 0 is a real limit and distinct from unset. Writing {.width = 0} sets this
    // member, leaves the other seven limits empty and keeps the alignment at center.
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> minWidth;
    std::optional<double> idealWidth;
    std::optional<double> maxWidth;
    std::optional<double> minHeight;
    std::optional<double> idealHeight;
    std::optional<double> maxHeight;
    Alignment alignment = Alignment::center;
};

struct ToolbarItem {
    ToolbarPlacement placement = ToolbarPlacement::trailing;
    Node content;
};

struct AlertButton {
    std::string label;
    // May be left empty; calling an empty std::function throws std::bad_function_call, so test it
    // before the call.
    std::function<void()> action;
    AlertButtonRole role = AlertButtonRole::normal;
};

// A watched value of a change action, type-erased: the value recorded at an evaluation and how
// to compare it with the next one.
class ChangeWatch {
public:
    // Copies the value into the record, so later changes to the original do not affect the
    // comparison. V needs operator== unless it is a Published field, and the action may take the
    // value or nothing.
    template <class V, class F>
    static ChangeWatch of(const V& value, F action);

    // Whether `next` counts as a change from this recorded value.
    bool changedTo(const ChangeWatch& next) const {
        // The type test must come first, because same() casts both records to this watch's type.
        // If an int was recorded and the next watch holds a std::string, this returns true without
        // calling same(), which would read the string as an int.
        return next.type != type || !same(recorded.get(), next.recorded.get());
    }
    // Runs the action with this watch's value.
    void run() const { action(recorded.get()); }

private:
    // Created as a shared_ptr to the real type, so the right destructor runs even though the
    // pointer is to void. Copies of a watch share this one constant record.
    std::shared_ptr<const void> recorded;
    // A plain function pointer is enough because the compare functions capture nothing; the action
    // does capture, so it needs std::function.
    bool (*same)(const void*, const void*) = nullptr;
    std::function<void(const void*)> action;
    const std::type_info* type = nullptr;
};

namespace mod {

using ui::Frame;
struct Padding { EdgeInsets insets; };
struct FixedSize { bool horizontal = true; bool vertical = true; };
struct Offset { double x = 0; double y = 0; };
struct ZIndex { double value = 0; };
struct IgnoresSafeArea { Edge edges = Edge::all; };
struct AspectRatio { ContentMode mode = ContentMode::fit; std::optional<double> ratio; };
struct Resizable {};
struct FontValue { Font font; };
struct FontWeightValue { FontWeight weight = FontWeight::regular; };
struct Bold { bool on = true; };
struct ForegroundColor { Color color; };
struct Tint { Color color; };
struct LineLimit { std::optional<int> lines; };
struct Truncation { TruncationMode mode; };
struct MultilineTextAlignment { TextAlignment alignment; };
// A background of a shape style (optionally clipped to `shape`), or of a view (an attachment).
struct Background {
    std::optional<ShapeStyle> style;
    std::optional<Shape> shape;
    std::optional<Node> view;
    Alignment alignment = Alignment::center;
    Edge ignoresSafeAreaEdges = Edge{};
};
struct Overlay { Node view; Alignment alignment = Alignment::center; };
struct CornerRadius { double radius = 0; };
struct ClipShape { Shape shape; };
struct ShadowValue { Shadow shadow; };
struct Opacity { double value = 1; };
struct Rotation { Angle angle; UnitPoint anchor = UnitPoint::center; };
struct Scale { double x = 1; double y = 1; UnitPoint anchor = UnitPoint::center; };
struct ContentShape { Shape shape; };
struct TransitionValue { Transition transition; };
// Changes of `watch`'s value in this subtree are animated with `animation` (none: not animated).
struct AnimationValue { std::optional<Animation> animation; ChangeWatch watch; };
struct Disabled { bool disabled = true; };
struct OnTap { int count = 1; std::function<void()> action; };
struct OnAppear { std::function<void()> action; };
struct OnDisappear { std::function<void()> action; };
struct OnChange { ChangeWatch watch; };
struct OnSubmit { std::function<void()> action; };
// A default-constructed binding reads false and ignores writes, so a struct whose binding was
// never supplied reads as not focused; the isPresented bindings of Alert and Sheet behave the same
// way.
struct Focused { Binding<bool> isFocused; };
struct Keyboard { KeyboardType type; };
struct AutocorrectionDisabled { bool disabled = true; };
struct AutocapitalizationValue { Autocapitalization mode; };
struct ButtonStyleValue { ButtonStyle style; };
struct ListStyleValue { ListStyle style; };
struct TextFieldStyleValue { TextFieldStyle style; };
struct ProgressStyleValue { ProgressStyle style; };
struct DatePickerStyleValue { DatePickerStyle style; };
struct ScrollIndicators { Visibility visibility; };
struct ListRowBackground { Node view; };
struct NavigationTitle { std::string title; };
struct TitleDisplayMode { TitleDisplay mode; };
struct Toolbar { std::vector<ToolbarItem> items; };
struct Alert { std::string title; Binding<bool> isPresented; std::vector<AlertButton> buttons; std::string message; };
struct Sheet { Binding<bool> isPresented; Node content; std::function<void()> onDismiss; };
struct AccessibilityIdentifier { std::string identifier; };

} // namespace mod

// Readers pick a modifier by its struct type with std::get_if, so each alternative has to be a
// distinct type. That is why ForegroundColor and Tint are separate structs although both hold just
// a Color. A new modifier must be added to this list before a node can carry it.
struct Modifier {
    using Value = std::variant<mod::Padding, mod::Frame, mod::FixedSize, mod::Offset, mod::ZIndex,
                               mod::IgnoresSafeArea, mod::AspectRatio, mod::Resizable, mod::FontValue,
                               mod::FontWeightValue, mod::Bold, mod::ForegroundColor, mod::Tint,
                               mod::LineLimit, mod::Truncation, mod::MultilineTextAlignment, mod::Background,
                               mod::Overlay, mod::CornerRadius, mod::ClipShape, mod::ShadowValue, mod::Opacity,
                               mod::Rotation, mod::Scale, mod::ContentShape, mod::TransitionValue,
                               mod::AnimationValue, mod::Disabled, mod::OnTap, mod::OnAppear, mod::OnDisappear,
                               mod::OnChange, mod::OnSubmit, mod::Focused, mod::Keyboard,
                               mod::AutocorrectionDisabled, mod::AutocapitalizationValue, mod::ButtonStyleValue,
                               mod::ListStyleValue, mod::TextFieldStyleValue, mod::ProgressStyleValue,
                               mod::DatePickerStyleValue, mod::ScrollIndicators, mod::ListRowBackground,
                               mod::NavigationTitle, mod::TitleDisplayMode, mod::Toolbar, mod::Alert, mod::Sheet,
                               mod::AccessibilityIdentifier>;
    Value value;
};

// A declaration is enough here: the trait below needs only the name, and the members that of()
// uses are looked up when it is instantiated.
template <class V>
class Published;

namespace detail {
template <class T>
struct IsPublished : std::false_type {};
template <class T>
struct IsPublished<Published<T>> : std::true_type {};

// A published field is watched by its set count, so every set is a change.
template <class V>
struct PublishedRecord {
    // The only part that is compared. If a field recorded at generation 3 is set again to an equal
    // value, the next record has generation 4 and counts as a change; the value is kept just to be
    // handed to the action.
    std::uint64_t generation;
    V value;
};
} // namespace detail

template <class V, class F>
ChangeWatch ChangeWatch::of(const V& value, F action) {
    ChangeWatch w;
    if constexpr (detail::IsPublished<V>::value) {
        using T = std::decay_t<decltype(value.get())>;
        using R = detail::PublishedRecord<T>;
        w.recorded = std::make_shared<const R>(R{value.generation(), value.get()});
        w.same = [](const void* a, const void* b) {
            return static_cast<const R*>(a)->generation == static_cast<const R*>(b)->generation;
        };
        w.action = [action = std::move(action)](const void* p) {
            const T& v = static_cast<const R*>(p)->value;
            // Decided at compile time: an action that can take the value receives the recorded
            // one, and any other is called without arguments.
            if constexpr (std::is_invocable_v<F&, const T&>) {
                action(v);
            } else {
                action();
            }
        };
        w.type = &typeid(R);
    } else {
        w.recorded = std::make_shared<const V>(value);
        // Relies on the operator== of V: recording 5 and then 5 again is no change, but a double
        // holding NaN never equals itself, so it counts as a change at every comparison.
        w.same = [](const void* a, const void* b) {
            return *static_cast<const V*>(a) == *static_cast<const V*>(b);
        };
        w.action = [action = std::move(action)](const void* p) {
            if constexpr (std::is_invocable_v<F&, const V&>) {
                action(*static_cast<const V*>(p));
            } else {
                action();
            }
        };
        w.type = &typeid(V);
    }
    return w;
}

template <class V, class F>
Node Node::onChange(const V& value, F action) const {
    return modified(Modifier{mod::OnChange{ChangeWatch::of(value, std::move(action))}});
}

template <class V>
Node Node::animation(std::optional<Animation> a, const V& value) const {
    // The empty action is there because of() requires one; for an animation the watch serves to
    // detect the change, and running it does nothing.
    return modified(Modifier{mod::AnimationValue{a, ChangeWatch::of(value, [] {})}});
}

} // namespace ui
