#pragma once

#include "ui/Binding.hpp"
#include "ui/State.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Observable model objects. A `ui::Published<V>` field of a `ui::ObservableObject` notifies every
// installed view that holds the object (as a `ui::StateObject` or a `ui::ObservedObject`) when it
// is set; those views are re-evaluated after the current step. Every set counts as a change, also
// one that stores an equal value.
//
//   struct Provider : ui::ObservableObject {
//       ui::Published<std::optional<Position>> currentLocation{this};
//   };
//   struct Screen {
//       ui::StateObject<Provider> provider{[] { return std::make_shared<Provider>(); }};
//       ui::Node body() const {
//           return ui::Text("...").onChange(provider->currentLocation, [](const auto& p) { ... });
//       }
//   };
//
// Sets are main-thread only (asserted in debug builds); post to runloop::main() from elsewhere.
namespace ui {

class ObservableObject;

namespace detail {
// Subscribes the view under construction to `object` (no-op outside a construction).
void holdObject(const std::shared_ptr<ObservableObject>& object);
} // namespace detail

class ObservableObject {
public:
    ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    virtual ~ObservableObject();

    // Marks every holder for re-evaluation; Published::set calls it.
    void objectDidChange();

    // Holders register while they are installed (the toolkit does this).
    void addHolder(Element* view);
    void removeHolder(Element* view);

    // The object's own shared ownership, known once a view holds it; bindings to its fields share it.
    std::shared_ptr<ObservableObject> sharedSelf() const { return ownership.lock(); }

private:
    friend void detail::holdObject(const std::shared_ptr<ObservableObject>& object);
    std::vector<Element*> holders;
    std::weak_ptr<ObservableObject> ownership;
};

template <class V>
class Published {
public:
    explicit Published(ObservableObject* object, V initial = V{}) : owner(object), value(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const V& get() const {
        detail::assertMainThread("ui::Published read");
        return value;
    }
    const V& operator*() const { return get(); }
    const V* operator->() const { return &get(); }
    operator const V&() const { return get(); }

    void set(V v) {
        detail::assertMainThread("ui::Published write");
        value = std::move(v);
        ++sets;
        owner->objectDidChange();
    }
    Published& operator=(V v) {
        set(std::move(v));
        return *this;
    }

    // Counts the sets so far; a change action on a published field compares this, not the value.
    std::uint64_t generation() const { return sets; }

    // A two-way binding to the field that keeps its object alive (once a view holds the object),
    // so a view that outlives the screen which made the binding never reaches a released object.
    Binding<V> binding() {
        std::shared_ptr<ObservableObject> keep = owner->sharedSelf();
        return Binding<V>([keep, this] { return get(); }, [keep, this](V v) { set(std::move(v)); });
    }

private:
    ObservableObject* owner;
    V value;
    std::uint64_t sets = 0;
};

// An object owned by the installed view: the factory runs once per installed identity (again
// only after the view was removed and inserted anew). Default: std::make_shared<O>().
template <class O>
    requires std::derived_from<O, ObservableObject>
class StateObject {
public:
    StateObject() : StateObject([] { return std::make_shared<O>(); }) {}
    explicit StateObject(const std::function<std::shared_ptr<O>()>& factory)
        : object(std::static_pointer_cast<detail::Slot<std::shared_ptr<O>>>(
                     detail::takeSlot(typeid(detail::Slot<std::shared_ptr<O>>),
                                      [&] { return std::make_shared<detail::Slot<std::shared_ptr<O>>>(factory()); }))
                     ->value) {
        detail::holdObject(object);
    }

    O* operator->() const { return object.get(); }
    O& operator*() const { return *object; }
    const std::shared_ptr<O>& get() const { return object; }

private:
    std::shared_ptr<O> object;
};

// An object handed in by the parent; the view is re-evaluated when the object publishes.
template <class O>
    requires std::derived_from<O, ObservableObject>
class ObservedObject {
public:
    ObservedObject(std::shared_ptr<O> o) : object(std::move(o)) { detail::holdObject(object); }
    template <class P>
    ObservedObject(const StateObject<P>& owned) : ObservedObject(std::shared_ptr<O>(owned.get())) {}

    O* operator->() const { return object.get(); }
    O& operator*() const { return *object; }
    const std::shared_ptr<O>& get() const { return object; }

private:
    std::shared_ptr<O> object;
};

} // namespace ui
