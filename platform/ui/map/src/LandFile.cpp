/*
 * Writes a land grid as one binary file and reads it back bin by bin. The writer puts the header,
 * the tolerances and an index of offsets and sizes ahead of the records; open() loads all but the
 * records and keeps the stream, and bin() seeks to a single record and checks it as it unpacks.
 * Values are stored as raw memory, so the field order in writeLandFile and open() must change
 * together.
 */
#include "LandFile.hpp"

#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace ui::map {
namespace {

// Compared on opening, so changing this along with the layout makes files of the former layout get
// refused.
constexpr std::string_view magic = "NMLAND02";

template <class T> void put(std::ostream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> bool get(std::istream& in, T& value) {
    return bool(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// A ring of 4 points takes 4 + 4 x 4 = 20 bytes. Zero means no rings, which the index uses as its
// mark for a bin without land.
std::uint32_t recordSize(const BinLand& rings) {
    std::uint32_t size = 0;
    for (const BinRing& ring : rings)
        size += std::uint32_t(sizeof(std::uint32_t) + ring.size() * sizeof(BinPoint));
    return size;
}

} // namespace

bool writeLandFile(const std::filesystem::path& path, const LandGrid& grid) {
    std::size_t bins = std::size_t(grid.columns) * grid.rows;
    // Checked before the file is opened, since opening truncates what is already there.
    for (const LandGrid::Detail& detail : grid.details)
        if (detail.bins.size() != bins)
            return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(magic.data(), std::streamsize(magic.size()));
    for (std::uint32_t value :
         {grid.columns, grid.rows, grid.sideMinutes, std::uint32_t(grid.details.size())})
        put(out, value);
    for (const LandGrid::Detail& detail : grid.details)
        put(out, detail.tolerance);
    // Four counts and one tolerance per detail follow the magic: with 3 details that is 8 + 7 x 4
    // = 36 bytes, after which the index begins.
    std::size_t headerSize = magic.size() + (4 + grid.details.size()) * sizeof(std::uint32_t);
    auto offset = std::uint32_t(headerSize + grid.details.size() * bins * 2 * sizeof(std::uint32_t));
    for (const LandGrid::Detail& detail : grid.details)
        for (const BinLand& rings : detail.bins) {
            // Offsets are computed before any record is written, so the loops below must visit the
            // bins in this same order.
            std::uint32_t size = recordSize(rings);
            put(out, size ? offset : 0);
            put(out, size);
            offset += size;
        }
    for (const LandGrid::Detail& detail : grid.details)
        for (const BinLand& rings : detail.bins)
            for (const BinRing& ring : rings) {
                put(out, std::uint32_t(ring.size()));
                out.write(reinterpret_cast<const char*>(ring.data()),
                          std::streamsize(ring.size() * sizeof(BinPoint)));
            }
    // Stream errors stick, so a failed open or an earlier failed write also shows here.
    return bool(out.flush());
}

std::optional<LandFile> LandFile::open(const std::filesystem::path& path) {
    LandFile file;
    file.in.open(path, std::ios::binary);
    char head[magic.size()] = {};
    std::uint32_t details = 0;
    // `head` has no terminating zero, hence the explicit length in the comparison.
    if (!file.in.read(head, std::streamsize(sizeof head)) || std::string_view(head, sizeof head) != magic ||
        !get(file.in, file.columnCount) || !get(file.in, file.rowCount) || !get(file.in, file.sideMinutes) ||
        !get(file.in, details))
        return std::nullopt;
    file.tolerances.resize(details);
    for (std::uint32_t& tolerance : file.tolerances)
        if (!get(file.in, tolerance))
            return std::nullopt;
    std::error_code error;
    auto entries = std::uintmax_t(details) * file.columnCount * file.rowCount;
    // Tested before the index is allocated. file_size returns the largest value when it fails,
    // which would pass the comparison, so the error code is tested as well.
    if (entries * sizeof(Entry) > std::filesystem::file_size(path, error) || error)
        return std::nullopt; // counts no file of this size can hold
    file.index.resize(std::size_t(entries));
    for (Entry& entry : file.index)
        if (!get(file.in, entry.offset) || !get(file.in, entry.size))
            return std::nullopt;
    return file;
}

// An empty list means a bin without land; nothing means a damaged record or a position out of
// range.
std::optional<BinLand> LandFile::bin(std::size_t detail, std::size_t at) {
    BinLand rings;
    std::size_t bins = std::size_t(columnCount) * rowCount;
    if (detail >= details() || at >= bins)
        return std::nullopt;
    Entry entry = index[detail * bins + at];
    if (entry.size == 0)
        return rings;
    std::string bytes(entry.size, '\0');
    // A failed read on an earlier call leaves the stream in error, and every later seek would fail
    // without this.
    in.clear();
    if (!in.seekg(entry.offset) || !in.read(bytes.data(), std::streamsize(bytes.size())))
        return std::nullopt;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::uint32_t n = 0;
        if (bytes.size() - pos < sizeof n)
            return std::nullopt;
        std::memcpy(&n, bytes.data() + pos, sizeof n);
        pos += sizeof n;
        // Bounds `n` by the bytes left before the ring is allocated: 10 bytes hold two whole
        // points, so a count of 3 is refused.
        if ((bytes.size() - pos) / sizeof(BinPoint) < n)
            return std::nullopt;
        BinRing& ring = rings.emplace_back(n);
        std::memcpy(ring.data(), bytes.data() + pos, std::size_t(n) * sizeof(BinPoint));
        pos += std::size_t(n) * sizeof(BinPoint);
    }
    return rings;
}

} // namespace ui::map
