/*
 * Turns asset names into things to draw: colours from colours.json, pictures from SVG files and
 * symbols from a code point table, with a miss reported once per kind and name. The catalogue
 * reads its colours when built but loads a picture at its first request. A picture takes its size
 * from the cache folder if it can, so that parsing waits until pixels are needed. raster() then
 * looks in memory, next in the cache folder, and renders the SVG last.
 */
#include "ui/draw/AssetCatalog.hpp"

#include "PictureCache.hpp"
#include "Rsvg.hpp"
#include "ui/draw/Symbols.hpp"

#include <foundation/Console.hpp>
#include <foundation/DataFiles.hpp>
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef NIMBORA_ASSETS_DIR_DEFAULT
#define NIMBORA_ASSETS_DIR_DEFAULT "assets"
#endif

namespace ui::draw {
namespace {

// The top bits go into the first byte, which also tells the length, and each further byte carries
// six: U+E88A becomes EE A2 8A.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// An asset name is a plain file name: nothing that could step out of the catalogue's folder.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// librsvg has no pixel size for a document sized in percentages or not at all; the extent of its
// drawing serves then. If that fails too, the size stays 0 x 0, which Canvas::drawImage() skips.
Size ownSize(const rsvg::Library& lib, RsvgHandle* handle) {
    double width = 0, height = 0;
    if (lib.intrinsicSizeInPixels(handle, &width, &height))
        return {width, height};
    RsvgRectangle ink{}, logical{};
    lib.geometryForLayer(handle, nullptr, nullptr, &ink, &logical, nullptr);
    return {logical.width, logical.height};
}

// ARGB32 keeps alpha in the top byte of each native 32-bit word. Rows are found by stride, since
// they may be padded, and one pixel below 255 is enough for a no.
bool everyPixelOpaque(cairo_surface_t* surface) {
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        if (!std::all_of(row, row + width, [](std::uint32_t argb) { return (argb >> 24) == 0xff; }))
            return false;
    }
    return true;
}

} // namespace

// Null means the file could not be read or parsed, or librsvg is absent. The cache key is made
// from the file's bytes, not its path. With a cached size the SVG is not parsed here, so a parse
// failure shows up later, in handle().
std::unique_ptr<SvgImage> SvgImage::load(const std::filesystem::path& file, const std::filesystem::path& cache) {
    std::string key;
    if (!cache.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return nullptr;
        key = pictures::keyOf(std::string(std::istreambuf_iterator<char>(in), {}));
        if (auto size = pictures::readSize(cache, key))
            return std::unique_ptr<SvgImage>(new SvgImage(file, cache, key, *size, nullptr));
    }
    const rsvg::Library* lib = rsvg::library();
    RsvgHandle* handle = lib ? lib->newFromFile(file.c_str(), nullptr) : nullptr;
    if (!handle)
        return nullptr;
    Size size = ownSize(*lib, handle);
    if (!cache.empty())
        pictures::storeSize(cache, key, size);
    return std::unique_ptr<SvgImage>(new SvgImage(file, cache, key, size, handle));
}

// Takes over the handle. A null one means not parsed yet, not failed.
SvgImage::SvgImage(std::filesystem::path source, std::filesystem::path cacheFolder, std::string cacheKey, Size own,
                   RsvgHandle* handle)
    : file(std::move(source)), cache(std::move(cacheFolder)), key(std::move(cacheKey)), rsvg(handle),
      parsed(handle != nullptr), size(own) {}

SvgImage::~SvgImage() {
    for (const Raster& r : rasters)
        cairo_surface_destroy(r.surface);
    if (rsvg)
        g_object_unref(rsvg);
}

// `parsed` is set before the attempt, so a file that fails is not tried again and the result stays
// null.
RsvgHandle* SvgImage::handle() const {
    if (!parsed) {
        parsed = true;
        const rsvg::Library* lib = rsvg::library();
        rsvg = lib ? lib->newFromFile(file.c_str(), nullptr) : nullptr;
    }
    return rsvg;
}

// Paints at the intrinsic size in the current coordinates, so callers scale the context first.
// Without a handle nothing is painted.
void SvgImage::render(cairo_t* cr) const {
    if (RsvgHandle* h = handle()) {
        RsvgRectangle viewport{0, 0, size.width, size.height};
        rsvg::library()->renderDocument(h, cr, &viewport, nullptr);
    }
}

// `rasters` runs from least to most recently used: with A, B, C held, a request for A leaves B, C,
// A, and a new size D then drops B. The reference holds only until the next call, which may
// reorder or erase entries. Needs a non-zero intrinsic size, as the scale divides by it.
const SvgImage::Raster& SvgImage::raster(int width, int height) const {
    for (std::size_t i = 0; i < rasters.size(); ++i)
        if (rasters[i].width == width && rasters[i].height == height) {
            std::rotate(rasters.begin() + long(i), rasters.begin() + long(i) + 1, rasters.end());
            return rasters.back();
        }
    constexpr std::size_t kept = 3; // sizes in use at once: a few scales or frames of one picture
    if (rasters.size() == kept) {
        cairo_surface_destroy(rasters.front().surface);
        rasters.erase(rasters.begin());
    }
    if (auto stored = cache.empty() ? std::nullopt : pictures::readRaster(cache, key, width, height)) {
        rasters.push_back(*stored);
        return rasters.back();
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, width / size.width, height / size.height);
    render(cr);
    cairo_destroy(cr);
    // Cairo may still hold drawing back, and the pixels are read directly next.
    cairo_surface_flush(surface);
    rasters.push_back({width, height, surface, everyPixelOpaque(surface)});
    // Only the first size a run draws is kept: the one its first frame needs. Sizes that follow
    // (a window being resized) would each write a file while being dragged.
    if (!cache.empty() && !storedRaster && handle()) {
        // The handle() test keeps out the blank raster of a file that did not parse; once stored,
        // it would be read back as the picture on later runs.
        pictures::storeRaster(cache, key, rasters.back());
        storedRaster = true;
    }
    return rasters.back();
}

// The folder is settled at the first call; changing the variable afterwards has no effect. A
// variable set to nothing counts as unset.
AssetCatalog& AssetCatalog::shared() {
    static AssetCatalog catalog([] {
        const char* override = std::getenv("NIMBORA_ASSETS_DIR");
        return override && *override ? std::filesystem::path(override)
                                     : foundation::dataPath("assets", NIMBORA_ASSETS_DIR_DEFAULT);
    }(), pictures::userFolder());
    return catalog;
}

AssetCatalog::AssetCatalog(std::filesystem::path directory, std::filesystem::path pictures)
    : root(std::move(directory)), pictureCache(std::move(pictures)) {
    loadColors();
}

AssetCatalog::~AssetCatalog() = default;

void AssetCatalog::loadColors() {
    std::ifstream file(root / "colours.json");
    if (!file) {
        foundation::console("Asset catalogue: no colours.json in " + root.string());
        return;
    }
    // With exceptions off, broken JSON gives a discarded value, which is no object either, so one
    // test catches both.
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_object()) {
        foundation::console("Asset catalogue: colours.json is not a JSON object");
        return;
    }
    for (const auto& [name, value] : json.items()) {
        std::optional<Rgba> color = value.is_string() ? parseHexColor(value.get<std::string>()) : std::nullopt;
        if (color)
            colors.emplace(name, *color);
        else
            foundation::console("Asset catalogue: colour \"" + name + "\" is not #RRGGBB or #RRGGBBAA");
    }
}

void AssetCatalog::reportMissing(std::string_view kind, std::string_view name) {
    std::string key = std::string(kind) + ":" + std::string(name);
    if (reported.insert(key).second)
        foundation::console("No " + std::string(kind) + " named '" + std::string(name) +
                            "' found in the asset catalogue");
}

std::optional<Rgba> AssetCatalog::color(std::string_view name) {
    if (auto found = colors.find(name); found != colors.end())
        return found->second;
    reportMissing("colour", name);
    return std::nullopt;
}

// A failed load is kept as a null entry, so the disk is not tried again for that name. The
// catalogue owns the picture, and the pointer is good only while the catalogue lives.
const SvgImage* AssetCatalog::image(std::string_view name) {
    auto found = images.find(name);
    if (found == images.end()) {
        std::unique_ptr<SvgImage> loaded;
        if (isPlainName(name))
            loaded = SvgImage::load(root / "images" / (std::string(name) + ".svg"), pictureCache);
        found = images.emplace(std::string(name), std::move(loaded)).first;
    }
    if (!found->second)
        reportMissing("image", name);
    return found->second.get();
}

std::optional<std::string> AssetCatalog::symbol(std::string_view name) {
    if (auto codepoint = symbolCodepoint(name))
        return utf8(*codepoint);
    reportMissing("symbol", name);
    return std::nullopt;
}

} // namespace ui::draw
