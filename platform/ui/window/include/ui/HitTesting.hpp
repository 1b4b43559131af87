#pragma once

#include "ui/Element.hpp"
#include "ui/Geometry.hpp"

namespace ui {

// Buttons, links, fields and date pickers.
bool isControl(const Element& element);
// Whether the element reacts to a tap of its own: a control or a view with a tap gesture.
bool takesTaps(const Element& element);

// The frontmost, innermost element that takes the pointer at `point` (window coordinates): one
// that draws there, a control across its tap frame (a list row's button across the whole row), a
// scroll view or a view with a content shape across its frame. What lies behind it gets nothing,
// so a layer over a screen (a menu, a sheet, a card) keeps every tap, drag and wheel that lands on
// it. Scroll views take nothing outside their own frame (their content is laid out where it is
// scrolled to). With `taps`, disabled subtrees take nothing, so a tap reaches what is behind them.
// Sheets are separate roots: hit-test their content on its own.
const Element* pointerTarget(const Element& root, Point point, bool taps);

// The element that a tap at `point` goes to: the pointer's target or its nearest ancestor that
// takes taps, so a button wins over the tap gesture of the card around it and a tap gesture takes
// taps where its view draws (anywhere in its frame with a content shape). Null when the pointer's
// target is not inside one.
const Element* tapTarget(const Element& root, Point point);

// Scroll views, and lists, which scroll their rows.
bool scrolls(const Element& element);

} // namespace ui
