#pragma once

#include <algorithm>
#include <optional>
#include <span>

namespace ui {

// The field that Tab (or Shift+Tab with `backwards`) moves the focus to, given the focusable
// fields in tree order and the one focused now. Focus wraps around at either end; with nothing
// focused, or a focus that has left the tree, Tab starts at the first field and Shift+Tab at the
// last. With no focusable field nothing gets the focus.
template <class Key>
std::optional<Key> nextFocus(std::span<const Key> order, const std::optional<Key>& current, bool backwards) {
    if (order.empty()) return std::nullopt;
    auto at = current ? std::find(order.begin(), order.end(), *current) : order.end();
    std::size_t n = order.size();
    if (at == order.end()) return backwards ? order.back() : order.front();
    std::size_t index = static_cast<std::size_t>(at - order.begin());
    return order[backwards ? (index + n - 1) % n : (index + 1) % n];
}

} // namespace ui
