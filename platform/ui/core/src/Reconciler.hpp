#pragma once

#include "ui/Element.hpp"

#include <memory>

// Installing, refreshing and releasing elements: how a node tree becomes the installed tree.
namespace ui::detail {

// Installs a new element (and its subtree) for `node`.
std::unique_ptr<Element> install(Runtime& runtime, Element* parent, std::size_t position, const Node& node,
                                 const Environment& inherited);

// Brings `e` up to date with `node`. `rebuild` constructs a view's value anew (its parent was
// re-evaluated); without it a view re-runs body() on the value it has (its own state changed).
void reconcile(Element& e, const Node& node, const Environment& inherited, bool rebuild);

// Re-evaluates the dirty views under `e`, top-down.
void reevaluateDirty(Element& e);

// Queues the disappear actions of what was on screen in `e`, then destroys it.
void release(std::unique_ptr<Element> e);

// Queues the disappear actions of the elements under `e` that had appeared, in tree order.
void disappearAll(Element& e);

} // namespace ui::detail
