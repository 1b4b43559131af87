#pragma once

#include <librsvg/rsvg.h>

namespace ui::draw::rsvg {

// librsvg, loaded on the first picture that has to be parsed. A start whose pictures all come from
// the picture cache never loads it: it and the libraries it pulls in cost a good share of the
// process's start-up time and memory.
struct Library {
    decltype(&rsvg_handle_new_from_file) newFromFile;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels;
    decltype(&rsvg_handle_get_geometry_for_layer) geometryForLayer;
    decltype(&rsvg_handle_render_document) renderDocument;
};

// Null when the library cannot be loaded (then no picture parses).
const Library* library();

} // namespace ui::draw::rsvg
