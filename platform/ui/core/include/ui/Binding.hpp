#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// A two-way reference to a value owned elsewhere (a state slot, a published field, a constant).
// Fields, pickers, sheets and alerts take one; copies refer to the same value.
//
//   ui::TextField("Email", email.binding())
//   ui::Binding<bool>::constant(true)
namespace ui {

template <class V>
class Binding {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    // A binding to nothing: reads the default value, ignores writes.
    Binding() : Binding([] { return V{}; }, [](V) {}) {}
    Binding(Getter get, Setter set)
        : access(std::make_shared<const Access>(Access{std::move(get), std::move(set)})) {}

    static Binding constant(V value) {
        return Binding([value] { return value; }, [](V) {});
    }

    V get() const { return access->get(); }
    V operator*() const { return get(); }
    void set(V value) const { access->set(std::move(value)); }
    const Binding& operator=(V value) const {
        set(std::move(value));
        return *this;
    }

    // A binding that reads and writes a part of this value.
    //   ui::Binding<std::string> name = form.member(&Form::name);
    template <class P>
        requires std::is_member_object_pointer_v<P>
    auto member(P field) const {
        using M = std::remove_cvref_t<decltype(std::declval<V&>().*field)>;
        auto self = *this;
        return Binding<M>([self, field] { return self.get().*field; },
                          [self, field](M m) {
                              V v = self.get();
                              v.*field = std::move(m);
                              self.set(std::move(v));
                          });
    }

    // Whether both refer to the same value (copies of one binding).
    bool sameAs(const Binding& other) const { return access == other.access; }

private:
    struct Access {
        Getter get;
        Setter set;
    };
    std::shared_ptr<const Access> access;
};

} // namespace ui
