#pragma once

#include "ui/Element.hpp"
#include "ui/Geometry.hpp"

namespace ui {

// Buttons, links, fields and date pickers.
bool isControl(const Element& element);
// Whether the element reacts to a tap of its own: a control or a view with a tap gesture.
bool takesTaps(const Element& element);

// The element that a tap at `point` (window coordinates) goes to: the frontmost one that takes
// taps, the innermost when they nest, so a button wins over the tap gesture of the card around
// it. A tap gesture takes a tap only where its view draws something, or anywhere in its frame
// with a content shape. Disabled subtrees take nothing, so the tap reaches what is behind them;
// scroll views and lists take nothing outside their own frame (their content is laid out where
// it is scrolled to). A list row's button is tappable across the whole row. Sheets are separate
// roots: hit-test their content on its own.
const Element* tapTarget(const Element& root, Point point);

// Scroll views, and lists, which scroll their rows.
bool scrolls(const Element& element);

// The innermost scroll view or list under `point`, or null.
const Element* scrollViewAt(const Element& root, Point point);

} // namespace ui
