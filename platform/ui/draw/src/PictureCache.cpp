/*
 * Keeps picture sizes and rendered pixels as files in a folder that several processes may share. A
 * caller derives a key from the picture's bytes with keyOf, then hands the same folder and key to
 * the read and store functions. Both stores write through writeWhole, and both reads check what
 * they find and return nothing when it doesn't fit. No state is held in memory between calls, and
 * write errors are not reported.
 */
#include "PictureCache.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace ui::draw::pictures {
namespace {

// Bumped whenever the entries' layout or the rendering behind them changes.
constexpr std::string_view formatVersion = "pictures-1";

// Written and read as raw memory, so field order and types are the file layout: 16 bytes, in the
// machine's byte order. Changing them calls for a new formatVersion or magic.
struct RasterHeader {
    std::array<char, 4> magic{'N', 'P', 'X', '1'};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t opaque = 0;
};

// The pixel size is part of the name, as in key-32x24.argb, so a lookup finds only that exact
// size. storeRaster relies on the dash and the extension to recognise the same picture's other
// sizes.
std::filesystem::path rasterPath(const std::filesystem::path& folder, const std::string& key, int width, int height) {
    return folder / (key + "-" + std::to_string(width) + "x" + std::to_string(height) + ".argb");
}

std::filesystem::path sizePath(const std::filesystem::path& folder, const std::string& key) {
    return folder / (key + ".size");
}

// Written beside the entry and renamed onto it: a reader never meets half an entry, and processes
// storing the same entry at once leave one whole copy.
void writeWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The temporary stays in the entry's own folder, so the rename doesn't cross file systems. The
    // process id keeps writers in different processes apart, and the .part ending keeps it out of
    // storeRaster's sweep for .argb files.
    std::filesystem::path temporary = path;
    temporary += ".";
    temporary += std::to_string(getpid());
    temporary += ".part";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Flushing here makes a full disk count as a failed write; the stream then closes at the
        // end of the block, before the rename.
        written = out.write(bytes.data(), std::streamsize(bytes.size())) && out.flush();
    }
    if (written) std::filesystem::rename(temporary, path, error);
    if (!written || error) std::filesystem::remove(temporary, error);
}

// A missing file and an empty one both give an empty string, which readSize then fails to parse.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

} // namespace

std::filesystem::path userFolder() {
    // A relative path is ignored, as if the variable were unset.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::filesystem::path(cache) / "nimbora" / "pictures";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "nimbora" / "pictures";
    return {};
}

std::string keyOf(std::string_view fileBytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull; // 64-bit FNV-1a
    auto mix = [&](std::string_view bytes) {
        // The bytes must be unsigned: a negative char would be sign-extended and flip the upper
        // bits of the hash as well.
        for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    };
    mix(formatVersion);
    mix(LIBRSVG_VERSION); // another renderer may draw the same file differently
    mix(fileBytes);
    // Sixteen zero-padded digits and the terminator, so every key has the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<Size> readSize(const std::filesystem::path& folder, const std::string& key) {
    std::istringstream in(readWhole(sizePath(folder, key)));
    Size size;
    // Text that is cut short, not numeric or negative counts as no entry; zero is accepted.
    if (in >> size.width >> size.height && size.width >= 0 && size.height >= 0) return size;
    return std::nullopt;
}

void storeSize(const std::filesystem::path& folder, const std::string& key, Size size) {
    std::ostringstream out;
    // 17 significant digits let a double read back as exactly the same value.
    out.precision(17);
    out << size.width << ' ' << size.height << '\n';
    writeWhole(sizePath(folder, key), out.str());
}

std::optional<SvgImage::Raster> readRaster(const std::filesystem::path& folder, const std::string& key, int width,
                                           int height) {
    std::ifstream in(rasterPath(folder, key, width, height), std::ios::binary | std::ios::ate);
    std::size_t row = std::size_t(width) * 4;
    RasterHeader header;
    // The file was opened at its end, so tellg is its length. A 10 by 20 raster must have 16 + 40
    // * 20 = 816 bytes; a truncated entry is refused before a surface is created.
    if (!in || std::size_t(in.tellg()) != sizeof header + row * std::size_t(height)) return std::nullopt;
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != RasterHeader{}.magic ||
        header.width != width || header.height != height)
        return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // A failed surface has no pixel data, so its status has to stop the loop before the first row
    // is read.
    bool read = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    // Rows are packed in the file, while cairo chooses the stride in memory, so each row is placed
    // separately.
    for (int y = 0; y < height && read; ++y) read = bool(in.read(reinterpret_cast<char*>(data + y * stride), std::streamsize(row)));
    if (!read) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo has to be told that the pixels were changed directly.
    cairo_surface_mark_dirty(surface);
    return SvgImage::Raster{width, height, surface, header.opaque != 0};
}

void storeRaster(const std::filesystem::path& folder, const std::string& key, const SvgImage::Raster& raster) {
    RasterHeader header;
    header.width = raster.width;
    header.height = raster.height;
    header.opaque = raster.opaque ? 1 : 0;
    std::size_t row = std::size_t(raster.width) * 4;
    std::string bytes(sizeof header + row * std::size_t(raster.height), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    // Pending drawing must reach the pixels before they are read directly.
    cairo_surface_flush(raster.surface);
    const unsigned char* data = cairo_image_surface_get_data(raster.surface);
    int stride = cairo_image_surface_get_stride(raster.surface);
    for (int y = 0; y < raster.height; ++y)
        std::memcpy(bytes.data() + sizeof header + row * std::size_t(y), data + y * stride, row);
    std::filesystem::path kept = rasterPath(folder, key, raster.width, raster.height);
    writeWhole(kept, bytes);
    std::error_code error;
    // The error code overloads end the sweep quietly when the folder can't be listed.
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        const std::filesystem::path& entry = it->path();
        std::error_code ignored; // another process may have removed it first
        // Matches names starting with this key and a dash; the .size entry has another extension
        // and stays.
        if (entry != kept && entry.extension() == ".argb" && entry.filename().string().rfind(key + "-", 0) == 0)
            std::filesystem::remove(entry, ignored);
    }
}

} // namespace ui::draw::pictures
