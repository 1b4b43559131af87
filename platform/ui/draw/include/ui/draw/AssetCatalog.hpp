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

namespace ui::draw {

// A parsed SVG picture, kept by the catalogue for the life of the process.
class SvgImage {
public:
    explicit SvgImage(RsvgHandle* handle);
    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    // The picture's own size in points (its width and height, else its view box).
    Size intrinsicSize() const { return size; }
    RsvgHandle* handle() const { return rsvg; }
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
    RsvgHandle* rsvg = nullptr;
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
    // The catalogue of NIMBORA_ASSETS_DIR when set, else of the source tree's assets folder.
    static AssetCatalog& shared();

    explicit AssetCatalog(std::filesystem::path directory);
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
    std::map<std::string, Rgba, std::less<>> colors;
    std::map<std::string, std::unique_ptr<SvgImage>, std::less<>> images; // null for a missing file
    std::set<std::string> reported;
};

} // namespace ui::draw
