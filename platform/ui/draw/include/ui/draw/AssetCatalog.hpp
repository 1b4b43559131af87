#pragma once

#include "ui/draw/Color.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <ui/Geometry.hpp>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace ui::draw {

// An SVG picture, kept by the catalogue for the life of the process. With a picture cache folder,
// its size and rasters come from there when an earlier run stored them, and the file is parsed
// only for what the cache lacks.
class SvgImage {
public:
    // The picture in `file`, or null when there is none or it does not parse.
    static std::unique_ptr<SvgImage> load(const std::filesystem::path& file, const std::filesystem::path& cache);
    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    // The picture's own size in points (its width and height, else its view box).
    Size intrinsicSize() const { return size; }
    // Draws the whole picture at its own size with its top left at the user-space origin.
    void render(cairo_t* cr) const;
    // The picture rendered stretched to a size in pixels, kept for the next frames (the picture
    // keeps the surface).
    struct Raster {
        int width;
        int height;
        cairo_surface_t* surface;
        bool opaque; // every pixel fully covered
    };
    const Raster& raster(int width, int height) const;

private:
    SvgImage(std::filesystem::path file, std::filesystem::path cache, std::string key, Size size, RsvgHandle* parsed);
    RsvgHandle* handle() const; // parsed on first use; null when the file no longer parses

    std::filesystem::path file;
    std::filesystem::path cache; // empty: none
    std::string key;             // the picture's entries in the cache
    mutable RsvgHandle* rsvg = nullptr;
    mutable bool parsed = false;
    mutable bool storedRaster = false;
    Size size;
    mutable std::vector<Raster> rasters; // most recently used last
};

// The app's asset catalogue: named colours from colours.json, pictures from images/<name>.svg,
// and the platform's symbol names mapped onto the icon font. A missing entry is reported once on
// the console and answered with nothing; callers draw an empty frame in its place.
//
//   auto& assets = ui::draw::AssetCatalog::shared();
//   assets.color("Kprimary");           // std::optional<Rgba>
//   assets.image("clouds_logo");        // const SvgImage* or nullptr
//   assets.symbol("house.fill");        // the glyph's text in the icon font, or nothing
class AssetCatalog {
public:
    // The catalogue of NIMBORA_ASSETS_DIR when set, else of the source tree's assets folder, with
    // the user's picture cache.
    static AssetCatalog& shared();

    // `pictureCache` empty: every picture is parsed from its file.
    explicit AssetCatalog(std::filesystem::path directory, std::filesystem::path pictureCache = {});
    ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    const std::filesystem::path& directory() const { return root; }

    std::optional<Rgba> color(std::string_view name);
    const SvgImage* image(std::string_view name);
    std::optional<std::string> symbol(std::string_view name);

private:
    void loadColors();
    void reportMissing(std::string_view kind, std::string_view name);

    std::filesystem::path root;
    std::filesystem::path pictureCache;
    std::map<std::string, Rgba, std::less<>> colors;
    std::map<std::string, std::unique_ptr<SvgImage>, std::less<>> images; // null for a missing file
    std::set<std::string> reported;
};

} // namespace ui::draw
