/*
 * Looks up four librsvg functions at run time and keeps the outcome for the rest of the process.
 */
#include "Rsvg.hpp"

#include <foundation/Console.hpp>

#include <dlfcn.h>
#include <string>

namespace ui::draw::rsvg {
namespace {

// F is deduced from the Library field, so the symbol is cast to the type declared in librsvg's
// header.
template <typename F> bool bind(void* so, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(so, name));
    return function != nullptr;
}

const Library* load() {
    static Library lib{};
    void* so = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    // Callers get all four functions or null, never a partly filled table.
    if (so && bind(so, "rsvg_handle_new_from_file", lib.newFromFile) &&
        bind(so, "rsvg_handle_get_intrinsic_size_in_pixels", lib.intrinsicSizeInPixels) &&
        bind(so, "rsvg_handle_get_geometry_for_layer", lib.geometryForLayer) &&
        bind(so, "rsvg_handle_render_document", lib.renderDocument))
        return &lib;
    foundation::console(std::string("Pictures: librsvg could not be loaded: ") + (so ? "symbols missing" : dlerror()));
    return nullptr;
}

} // namespace

const Library* library() {
    // Initialised once, even with concurrent first calls. A failure is kept too, so it is logged
    // once and not retried.
    static const Library* loaded = load();
    return loaded;
}

} // namespace ui::draw::rsvg
