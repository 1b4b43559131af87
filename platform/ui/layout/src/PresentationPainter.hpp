#pragma once

#include "ui/Runtime.hpp"
#include "ui/draw/Canvas.hpp"

// Sheets and alerts, drawn over the window's content.
namespace ui::layout {

// Where a sheet's content is laid out: a card from just under the status bar to the bottom.
Rect sheetContentArea(Rect window, const EdgeInsets& safe);
// The dimmed window behind a sheet and the sheet's card.
void drawSheetCard(draw::Canvas& canvas, Rect window, const EdgeInsets& safe);
// The dimmed window, then the alert's box with its title, message and buttons.
void drawAlert(draw::Canvas& canvas, Rect window, const PresentedAlert& alert);

} // namespace ui::layout
