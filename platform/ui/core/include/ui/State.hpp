#pragma once

#include "ui/Binding.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

// View-local state. A `ui::State<V>` member of a screen struct takes its slot from the toolkit
// while the struct is being constructed: a new slot with the initial value the first time that
// view's identity is installed, the kept slot on every later construction. The member is a handle:
// copies (for example captured by value in an action) read and write the same slot, and a write
// marks the owning view for re-evaluation after the current step.
//
//   struct Counter {
//       ui::State<int> count{0};
//       ui::Node body() const {
//           return ui::Button("Add", [count = count] { count = *count + 1; });
//       }
//   };
//
// Reads and writes are main-thread only (asserted in debug builds).
namespace ui {

class Element;

namespace detail {

// One slot of view-local state (or of a state object).
class SlotBase {
public:
    virtual ~SlotBase() = default;
    // Marks the owning view dirty; a no-op once the view has been removed.
    void changed();
    Element* owner = nullptr;
};

template <class V>
class Slot : public SlotBase {
public:
    explicit Slot(V v) : value(std::move(v)) {}
    V value;
};

// Hands the view under construction its slots in declaration order; creates a free slot when no
// view is being built (a value made outside the toolkit, as in a unit test of a helper).
std::shared_ptr<SlotBase> takeSlot(const std::type_info& type,
                                   const std::function<std::shared_ptr<SlotBase>()>& make);

void assertMainThread(const char* what);

} // namespace detail

template <class V>
class State {
public:
    explicit State(V initial = V{})
        : slot(std::static_pointer_cast<detail::Slot<V>>(detail::takeSlot(
              typeid(detail::Slot<V>), [&] { return std::make_shared<detail::Slot<V>>(std::move(initial)); }))) {}

    const V& get() const {
        detail::assertMainThread("ui::State read");
        return slot->value;
    }
    const V& operator*() const { return get(); }
    const V* operator->() const { return &get(); }
    operator const V&() const { return get(); }

    void set(V value) const {
        detail::assertMainThread("ui::State write");
        slot->value = std::move(value);
        slot->changed();
    }
    const State& operator=(V value) const {
        set(std::move(value));
        return *this;
    }
    // Copies are handles to the same slot; assigning handles would silently re-point a view's
    // state, so it is not allowed (write the value instead).
    State(const State&) = default;
    State& operator=(const State&) = delete;

    // Changes the value in place and marks the view, in one write.
    template <class F>
    void modify(F&& f) const {
        detail::assertMainThread("ui::State write");
        std::forward<F>(f)(slot->value);
        slot->changed();
    }

    Binding<V> binding() const {
        auto s = slot;
        return Binding<V>(
            [s] {
                detail::assertMainThread("ui::Binding read");
                return s->value;
            },
                          [s](V v) {
                              detail::assertMainThread("ui::Binding write");
                              s->value = std::move(v);
                              s->changed();
                          });
    }

private:
    std::shared_ptr<detail::Slot<V>> slot;
};

} // namespace ui
