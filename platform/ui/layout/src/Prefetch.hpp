#pragma once

#include "ui/Element.hpp"

namespace ui::layout {

// Elements lie scattered over the heap, and a large tree does not stay in the cache from one
// pass to the next. A container asks for the lines of all its children it is about to read
// before it reads the first, so that their misses overlap rather than queue one after another:
// each child's node, modifier and child lists and layout slot; then what those point to and the
// environment a text reads; then its modifiers, each by its first line and its last, where the
// variant keeps which alternative it holds.
template <class Children>
void prefetchChildren(const Children& children) {
    for (const auto& child : children) {
        __builtin_prefetch(&child->node);
        __builtin_prefetch(&child->modifiers);
        __builtin_prefetch(&child->layout);
    }
    for (const auto& child : children) {
        __builtin_prefetch(&child->node.base());
        __builtin_prefetch(child->modifiers.data());
        __builtin_prefetch(child->layout.cache.get());
        __builtin_prefetch(&child->environment);
        __builtin_prefetch(reinterpret_cast<const char*>(&child->environment) + 64);
    }
    for (const auto& child : children)
        for (const Modifier* m : child->modifiers) {
            __builtin_prefetch(m);
            __builtin_prefetch(reinterpret_cast<const char*>(m + 1) - 1);
        }
}

} // namespace ui::layout
