#include "ui/draw/Fonts.hpp"

#include "ui/draw/Text.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <set>
#include <string>

namespace ui::draw {
namespace {

// Face families the process sees; the last only covers scripts the others lack.
constexpr const char* pinnedFamilies[] = {textFamily, iconFamily, "DejaVu Sans"};

void appendXmlText(std::string& out, const char* text) {
    for (; *text; ++text) {
        switch (*text) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += *text;
        }
    }
}

// Folders holding the pinned faces, as the system configuration knows them.
std::set<std::string> pinnedFolders(FcConfig* system) {
    std::set<std::string> folders;
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    for (const char* family : pinnedFamilies) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcFontSet* found = FcFontList(system, pattern, objects);
        for (int i = 0; found && i < found->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcChar8* folder = FcStrDirname(file);
            folders.emplace(reinterpret_cast<const char*>(folder));
            FcStrFree(folder);
        }
        if (found)
            FcFontSetDestroy(found);
        FcPatternDestroy(pattern);
    }
    FcObjectSetDestroy(objects);
    return folders;
}

// The pinned configuration reads those folders through the system's font caches and accepts only
// the pinned families from them. Adding the face files one by one instead parses every file on
// every start, which made the first text measurement take tens of milliseconds.
std::string pinnedConfigXml(FcConfig* system) {
    std::string xml = "<fontconfig>";
    for (const std::string& folder : pinnedFolders(system)) {
        xml += "<dir>";
        appendXmlText(xml, folder.c_str());
        xml += "</dir>";
    }
    FcStrList* caches = FcConfigGetCacheDirs(system);
    while (FcChar8* cache = FcStrListNext(caches)) {
        xml += "<cachedir>";
        appendXmlText(xml, reinterpret_cast<const char*>(cache));
        xml += "</cachedir>";
    }
    FcStrListDone(caches);
    xml += "<selectfont><acceptfont>";
    for (const char* family : pinnedFamilies) {
        xml += "<pattern><patelt name=\"family\"><string>";
        appendXmlText(xml, family);
        xml += "</string></patelt></pattern>";
    }
    // An empty pattern matches every face; accepted ones win over rejected ones.
    xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    return xml;
}

PangoFontMap* makeFontMap() {
    FcInit();
    FcConfig* pinned = FcConfigCreate();
    const std::string xml = pinnedConfigXml(FcConfigGetCurrent());
    FcConfigParseAndLoadFromMemory(pinned, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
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
