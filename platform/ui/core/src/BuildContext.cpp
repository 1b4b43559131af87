/*
 * Ties state slots and observable objects to the view being built on this thread, and leads later
 * writes back to it. While a BuildScope is active, takeSlot() and holdObject() work on its
 * context. A later slot write or objectDidChange() marks the views concerned dirty and passes
 * their runtime the animation that withAnimation() has set at that moment.
 */
#include "BuildContext.hpp"

#include "ui/Runtime.hpp"

#include <runloop/Queues.hpp>

#include <cstdio>
#include <cstdlib>

namespace ui::detail {
namespace {
thread_local BuildContext* current = nullptr;
thread_local std::optional<Animation> animation;
// State made while body() runs belongs to no view and starts anew at every evaluation: a screen
// value was built directly instead of through ui::view<T>().
void warnStateInBody([[maybe_unused]] const Element& view) {
#ifndef NDEBUG
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::fprintf(stderr, "ui: state was created while %s evaluated body(); it is not kept. Build screens "
                             "with ui::view<T>(...) instead of constructing them in body().\n",
                     view.viewType().name());
    }
#endif
}

} // namespace

BuildScope::BuildScope(BuildContext& context) : previous(current) {
    current = &context;
}

BuildScope::~BuildScope() {
    current = previous;
}

BuildContext* currentBuild() {
    return current;
}

const std::optional<Animation>& currentAnimation() {
    return animation;
}

void assertMainThread(const char* what) {
    runloop::assertMainThread(what);
}

// Slots are matched by position, not by name. With two state members, the first construction
// appends slots 0 and 1; a rebuild whose context starts again at nextSlot 0 gets the same two
// back, and the new initial values are dropped because `make` is not called.
std::shared_ptr<SlotBase> takeSlot(const std::type_info& type, const std::function<std::shared_ptr<SlotBase>()>& make) {
    BuildContext* ctx = current;
    if (ctx && !ctx->constructing) {
        warnStateInBody(*ctx->element);
    }
    if (!ctx || !ctx->constructing) {
        return make();
    }
    auto& slots = ctx->element->slots;
    std::size_t index = ctx->nextSlot++;
    if (index < slots.size()) {
        const auto& slot = *slots[index];
        if (typeid(slot) == type) {
            return slots[index];
        }
        // A view must declare the same state members every time it is built.
        std::fprintf(stderr, "ui: state slot %zu of view %s changed type; its state starts anew.\n", index,
                     ctx->element->viewType().name());
        // Handles captured earlier may still hold the old slot; without an owner, their writes no
        // longer mark this view.
        slots[index]->owner = nullptr;
        slots[index] = make();
    } else {
        slots.push_back(make());
    }
    slots[index]->owner = ctx->element;
    return slots[index];
}

// The weak self-reference is set even outside a build, but only construction collects the object.
// Null is ignored.
void holdObject(const std::shared_ptr<ObservableObject>& object) {
    if (object && object->ownership.expired()) {
        object->ownership = object;
    }
    if (current && current->constructing && object) {
        current->held.push_back(object);
    }
}

void SlotBase::changed() {
    if (owner) {
        owner->runtime.noteAnimation(animation);
        owner->runtime.markDirty(*owner);
    }
}

} // namespace ui::detail

namespace ui {

void withAnimation(const std::function<void()>& writes, Animation a) {
    // Restoring the saved value lets calls nest, and a job that `writes` queues for later does not
    // carry the animation.
    auto saved = detail::animation;
    detail::animation = a;
    writes();
    detail::animation = saved;
}

const Environment& environment() {
    static const Environment defaults;
    auto* ctx = detail::current;
    return ctx && ctx->element ? ctx->element->environment : defaults;
}

ObservableObject::~ObservableObject() = default;

void ObservableObject::objectDidChange() {
    detail::assertMainThread("ui::ObservableObject change");
    // Iterates over a copy, so the holder list may change during the loop.
    auto snapshot = holders;
    for (Element* view : snapshot) {
        view->runtime.noteAnimation(detail::animation);
        view->runtime.markDirty(*view);
    }
}

void ObservableObject::addHolder(Element* view) {
    holders.push_back(view);
}

void ObservableObject::removeHolder(Element* view) {
    // Removes one entry only: addHolder() keeps duplicates, so a view added twice must be removed
    // twice.
    for (auto it = holders.begin(); it != holders.end(); ++it) {
        if (*it == view) {
            holders.erase(it);
            return;
        }
    }
}

} // namespace ui
