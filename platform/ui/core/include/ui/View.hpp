#pragma once

#include "ui/Binding.hpp"
#include "ui/Node.hpp"
#include "ui/Observable.hpp"
#include "ui/State.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>

// Screens. A screen is a struct with its inputs as fields, its view-local state as ui::State /
// ui::StateObject / ui::ObservedObject members, and `ui::Node body() const`:
//
//   struct Greeting {
//       std::string name;                 // input
//       ui::State<bool> waved{false};     // view-local state
//       ui::Node body() const {
//           auto waved = this->waved;     // a handle: copies write the same slot
//           return ui::Button(*waved ? "Bye " + name : "Hi " + name, [waved] { waved = true; });
//       }
//   };
//   ... ui::view<Greeting>(std::string("Ada")) ...
//
// `ui::view<T>(args...)` keeps the arguments and constructs T when the toolkit installs the node
// and again every time the parent is re-evaluated, so T's constructor side effects run each time.
// A re-evaluation caused by T's own state re-runs body() on the value built last.
namespace ui {

class Element;

// Values that flow down the tree; modifiers override them for their subtree.
struct Environment {
    Font font = Font::body();
    std::optional<FontWeight> fontWeight;
    bool bold = false;
    std::optional<Color> foregroundColor; // none: the platform's primary text colour
    Color tint = Color::blue();
    TextAlignment multilineTextAlignment = TextAlignment::leading;
    std::optional<int> lineLimit;
    TruncationMode truncationMode = TruncationMode::tail;
    bool enabled = true;
    ButtonStyle buttonStyle = ButtonStyle::automatic;
    ListStyle listStyle = ListStyle::automatic;
    TextFieldStyle textFieldStyle = TextFieldStyle::automatic;
    ProgressStyle progressStyle = ProgressStyle::automatic;
    DatePickerStyle datePickerStyle = DatePickerStyle::automatic;
    Visibility scrollIndicators = Visibility::automatic;
    KeyboardType keyboardType = KeyboardType::standard;
    bool autocorrectionDisabled = false;
    Autocapitalization autocapitalization = Autocapitalization::sentences;
    Element* navigationContainer = nullptr; // the nearest enclosing ui::NavigationView
    Element* presentation = nullptr;        // the sheet this subtree is shown in, if any

    // The font text in this environment is drawn with (weight and bold applied).
    Font resolvedFont() const {
        Font f = font;
        if (fontWeight) {
            f.weight = *fontWeight;
        }
        if (bold) {
            f.weight = FontWeight::bold;
        }
        return f;
    }
};

// The environment of the view being constructed or evaluated (the defaults outside of one).
const Environment& environment();

// An action that dismisses the sheet or the pushed screen the current view is shown in; call
// while constructing or evaluating a view, keep the result for an action.
std::function<void()> dismissAction();

// Marks the writes made by `writes` as animated with `animation`.
void withAnimation(const std::function<void()>& writes, Animation animation = Animation::standard());

// One constructed screen value; the toolkit keeps it in the installed element.
class ViewInstance {
public:
    virtual ~ViewInstance() = default;
    virtual Node body() const = 0;
};

template <class T>
class ViewInstanceOf final : public ViewInstance {
public:
    template <class... A>
    explicit ViewInstanceOf(const A&... args) : value(make(args...)) {}
    Node body() const override { return value.body(); }
    // Mutable so that screens may declare body() with or without const.
    mutable T value;

private:
    template <class... A>
    static T make(const A&... args) {
        if constexpr (std::is_constructible_v<T, const A&...>) {
            return T(args...);
        } else {
            return T{args...};
        }
    }
};

struct ViewSpec {
    std::type_index type;
    const char* typeName;
    std::function<std::unique_ptr<ViewInstance>()> make;
};

namespace detail {
Node viewNode(std::shared_ptr<const ViewSpec> spec);
}

template <class T, class... Args>
Node view(Args&&... args) {
    auto make = [... args = std::forward<Args>(args)]() -> std::unique_ptr<ViewInstance> {
        return std::make_unique<ViewInstanceOf<T>>(args...);
    };
    return detail::viewNode(std::make_shared<const ViewSpec>(ViewSpec{typeid(T), typeid(T).name(), std::move(make)}));
}

} // namespace ui
