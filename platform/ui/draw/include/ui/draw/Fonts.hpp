#pragma once

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace ui::draw {

// The process's fonts: only Inter (text), the icon font (symbols) and one fallback face for
// scripts Inter lacks, so text measures and looks the same on every machine. Metrics are unhinted,
// so a measured size holds at every scale. Main thread only.
PangoFontMap* fontMap();
PangoContext* textContext();

} // namespace ui::draw
