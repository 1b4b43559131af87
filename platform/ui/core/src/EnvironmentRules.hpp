#pragma once

#include "ui/Modifiers.hpp"
#include "ui/View.hpp"

#include <vector>

// How modifiers override the environment for what they wrap.
namespace ui::detail {

// Turns the inherited environment into the one the content of an element with `modifiers` sees;
// `text` when the element is a text, whose own styling modifiers read in order.
void applyInside(Environment& env, const std::vector<const Modifier*>& modifiers, bool text);

// The environment at modifier `index`: only the modifiers outside it apply (what a background or
// overlay view attached there sees).
Environment environmentOutside(const Environment& inherited, const std::vector<const Modifier*>& modifiers,
                               std::size_t index);

} // namespace ui::detail
