#pragma once

#include "ui/Runtime.hpp"
#include "ui/draw/Canvas.hpp"

// Sheets, drawn over the window's content (alerts are AlertCards).
namespace ui::layout {

// Where a sheet's content is laid out: a card from just under the status bar to the bottom.
Rect sheetContentArea(Rect window, const EdgeInsets& safe);
// The dimmed window behind a sheet and the sheet's card.
void drawSheetCard(draw::Canvas& canvas, Rect window, const EdgeInsets& safe);

} // namespace ui::layout
