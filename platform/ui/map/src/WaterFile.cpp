/*
 * Writes water features to a binary file and reads them back, copying each value's bytes as they
 * lie in memory. The two functions must change together: `readWaterFile` takes the fields through
 * `Cursor` in the order and widths in which `writeWaterFile` puts them.
 */
#include "WaterFile.hpp"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace ui::map {
namespace {

constexpr std::string_view magic = "NMWATER1";

// The argument's type sets how many bytes go out, hence the casts in the calls.
template <class T> void put(std::ostream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads from a buffer, failing once the buffer is used up.
struct Cursor {
    const char* at;
    const char* end;
    template <class T> bool get(T& value) {
        if (std::size_t(end - at) < sizeof value)
            return false;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return true;
    }
};

} // namespace

bool writeWaterFile(const std::filesystem::path& path, const std::vector<WaterFeature>& features) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(magic.data(), std::streamsize(magic.size()));
    put(out, std::uint32_t(features.size()));
    for (const WaterFeature& f : features) {
        put(out, std::uint8_t(f.kind));
        put(out, f.rank);
        // Fills the fields before the points up to 8 bytes (1 + 1 + 2 + 4), so a feature of 3
        // points takes 8 + 24.
        put(out, std::uint16_t(0));
        put(out, std::uint32_t(f.lonLat.size() / 2));
        out.write(reinterpret_cast<const char*>(f.lonLat.data()),
                  std::streamsize(f.lonLat.size() * sizeof(std::int32_t)));
    }
    // A stream stays failed after an error, so this one result also covers the open and the writes
    // above.
    return bool(out.flush());
}

std::optional<std::vector<WaterFeature>> readWaterFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes and ends here as well.
    if (!std::string_view(bytes).starts_with(magic))
        return std::nullopt;
    Cursor cursor{bytes.data() + magic.size(), bytes.data() + bytes.size()};
    std::uint32_t count = 0;
    if (!cursor.get(count))
        return std::nullopt;
    std::vector<WaterFeature> features;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0;
        std::uint16_t reserved = 0;
        std::uint32_t n = 0;
        WaterFeature f;
        // Dividing the bytes left by a point's 8, rather than multiplying n, cannot overflow, and
        // it precedes the resize so that a wrong n allocates nothing: with 20 bytes left, n may be
        // 2 at most.
        if (!cursor.get(kind) || !cursor.get(f.rank) || !cursor.get(reserved) || !cursor.get(n) ||
            kind > WaterFeature::line || std::size_t(cursor.end - cursor.at) / 8 < n)
            return std::nullopt;
        f.kind = WaterFeature::Kind(kind);
        f.lonLat.resize(std::size_t(n) * 2);
        std::memcpy(f.lonLat.data(), cursor.at, std::size_t(n) * 8);
        cursor.at += std::size_t(n) * 8;
        features.push_back(std::move(f));
    }
    return features;
}

} // namespace ui::map
