#include "ui/draw/Fonts.hpp"

#include "ui/draw/Text.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace ui::draw {
namespace {

// Face families the process sees; the last only covers scripts the others lack.
constexpr const char* pinnedFamilies[] = {textFamily, iconFamily, "DejaVu Sans"};

void addFamilyFiles(FcConfig* pinned, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            FcConfigAppFontAddFile(pinned, file);
    }
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

PangoFontMap* makeFontMap() {
    FcInit();
    FcConfig* pinned = FcConfigCreate();
    for (const char* family : pinnedFamilies)
        addFamilyFiles(pinned, family);
    FcConfigBuildFonts(pinned);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), pinned);
    FcConfigDestroy(pinned);
    // Pictures with text (librsvg) use the default map of the thread: make it ours.
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    return map;
}

PangoContext* makeTextContext() {
    PangoContext* context = pango_font_map_create_context(fontMap());
    pango_cairo_context_set_resolution(context, 72); // one point of font size per unit
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

} // namespace

PangoFontMap* fontMap() {
    static PangoFontMap* map = makeFontMap();
    return map;
}

PangoContext* textContext() {
    static PangoContext* context = makeTextContext();
    return context;
}

} // namespace ui::draw

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its character sets and patterns behind offset-encoded pointers that the leak
// checker cannot follow, so the process-wide fonts look leaked at exit. They live as long as the
// process on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
