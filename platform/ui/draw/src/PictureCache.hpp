#pragma once

#include "ui/draw/AssetCatalog.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The catalogue's pictures as earlier runs saw them: each picture's own size and its rasters at
// the pixel sizes drawn, in files named after the picture file's bytes (an edited picture gets new
// entries). A start that finds them parses no SVG. A folder that cannot be read or written only
// costs the parsing; a damaged entry counts as missing.
namespace ui::draw::pictures {

// $XDG_CACHE_HOME/nimbora/pictures, else ~/.cache/nimbora/pictures; empty when neither is known.
std::filesystem::path userFolder();

// The entry name of a picture with these file bytes.
std::string keyOf(std::string_view fileBytes);

std::optional<Size> readSize(const std::filesystem::path& folder, const std::string& key);
void storeSize(const std::filesystem::path& folder, const std::string& key, Size size);

// A new surface that the caller owns, or nothing.
std::optional<SvgImage::Raster> readRaster(const std::filesystem::path& folder, const std::string& key, int width,
                                           int height);
// Replaces the picture's stored raster of any other size: one per picture keeps the folder small.
void storeRaster(const std::filesystem::path& folder, const std::string& key, const SvgImage::Raster& raster);

} // namespace ui::draw::pictures
