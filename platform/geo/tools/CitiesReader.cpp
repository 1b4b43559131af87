/*
 * Decodes the places file in two levels: an outer pass finds each length-prefixed message, and an
 * inner one, confined to that message, reads its fields into a City. The running position is
 * shared across messages, so they must be decoded in file order from the first one; none can be
 * skipped or read alone. Malformed input throws, and no partial list is returned. Merging repeated
 * ids is a separate step on the decoded list.
 */
#include "CitiesReader.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace geo::tools {
namespace {

enum WireType { varintType = 0, fixed64Type = 1, lengthType = 2, fixed32Type = 5 };

// A read position within [begin, end) of a byte string. It holds a reference, so the string must
// outlive it. Reads keep `pos` at or below `limit`, which the subtractions `limit - pos` rely on
// to avoid wrapping.
class Input {
public:
    Input(const std::string& bytes, std::size_t begin, std::size_t end)
        : data(bytes), pos(begin), limit(end) {}

    bool atEnd() const { return pos >= limit; }

    // Seven bits per byte, lowest group first, with the high bit set on all but the last: AC 02
    // gives 0x2c + (2 << 7) = 300. Ten bytes are the most accepted.
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos >= limit)
                throw std::runtime_error("truncated varint");
            const auto byte = static_cast<unsigned char>(data[pos++]);
            value |= std::uint64_t(byte & 0x7f) << shift;
            if (byte < 0x80)
                return value;
        }
        throw std::runtime_error("varint too long");
    }

    std::int64_t signedVarint() {
        const std::uint64_t v = varint();
        // Undoes zig-zag, where the lowest bit carries the sign: 4 becomes 2, and 3 becomes 1 ^ -1
        // = -2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }

    // The end offset of a length-delimited payload starting here.
    std::size_t payloadEnd() {
        const std::uint64_t length = varint();
        // Compared with the bytes left, since `pos + length` could wrap for a huge length and pass
        // the check.
        if (length > limit - pos)
            throw std::runtime_error("length past the end of the message");
        return pos + length;
    }

    std::string string() {
        const std::size_t end = payloadEnd();
        std::string s = data.substr(pos, end - pos);
        pos = end;
        return s;
    }

    void skip(int wireType) {
        switch (wireType) {
        case varintType:
            varint();
            return;
        case lengthType:
            pos = payloadEnd();
            return;
        case fixed64Type:
            advance(8);
            return;
        case fixed32Type:
            advance(4);
            return;
        default:
            throw std::runtime_error("unknown wire type " + std::to_string(wireType));
        }
    }

    std::size_t position() const { return pos; }
    void moveTo(std::size_t offset) { pos = offset; }

private:
    void advance(std::size_t n) {
        if (n > limit - pos)
            throw std::runtime_error("truncated field");
        pos += n;
    }

    const std::string& data;
    std::size_t pos;
    std::size_t limit;
};

// Positions are running sums over the whole file, so they are carried from one place to the next.
struct Cursor {
    std::int64_t latitude = 0;
    std::int64_t longitude = 0;
};

// Moves a running position by a delta; one that leaves 64 bits is no position.
void advancePosition(std::int64_t& position, std::int64_t delta) {
    if (__builtin_add_overflow(position, delta, &position))
        throw std::runtime_error("position out of range");
}

// Field numbers end below 2^29; a larger one would wrap onto a known field when narrowed.
int fieldNumber(std::uint64_t key) {
    const std::uint64_t number = key >> 3;
    if (number >= (std::uint64_t(1) << 29))
        throw std::runtime_error("field number out of range");
    return int(number);
}

bool isStringTag(int tag) {
    return tag == 2 || tag == 3 || tag == 7 || tag == 8;
}
bool isKnownTag(int tag) {
    return tag == 1 || isStringTag(tag) || (tag >= 9 && tag <= 11);
}

void readField(Input& in, int tag, int wireType, City& city, Cursor& cursor) {
    // Checked before reading, as a known field of another wire type would be read as the wrong
    // kind of value and put every later field out of step.
    if (isKnownTag(tag) && wireType != (isStringTag(tag) ? lengthType : varintType))
        throw std::runtime_error("field " + std::to_string(tag) + " has the wrong wire type");
    switch (tag) {
    case 1:
        city.id = in.signedVarint();
        return;
    case 2:
        city.name = in.string();
        return;
    case 3:
        city.country = in.string();
        return;
    case 7:
        city.featureCode = in.string();
        return;
    case 8:
        city.adminCode = in.string();
        return;
    case 9:
        city.population = static_cast<std::int64_t>(in.varint());
        return;
    case 10:
        // Summed as integers and divided just for the result, so rounding errors do not build up
        // over the file: deltas 250000 and -50000 give 2.5, then 2.0 degrees.
        advancePosition(cursor.longitude, in.signedVarint());
        city.longitude = double(cursor.longitude) / 1e5;
        return;
    case 11:
        advancePosition(cursor.latitude, in.signedVarint());
        city.latitude = double(cursor.latitude) / 1e5;
        return;
    default:
        in.skip(wireType); // alternative country, municipality codes
    }
}

} // namespace

std::vector<City> decodeCities(const std::string& bytes) {
    std::vector<City> cities;
    Cursor cursor;
    Input file(bytes, 0, bytes.size());
    while (!file.atEnd()) {
        const std::size_t end = file.payloadEnd();
        Input message(bytes, file.position(), end);
        City city;
        // A message without a delta for an axis stays at the previous place's value there, so the
        // city starts from the running position, not from zero.
        city.latitude = double(cursor.latitude) / 1e5;
        city.longitude = double(cursor.longitude) / 1e5;
        while (!message.atEnd()) {
            const std::uint64_t key = message.varint();
            // The key's low three bits are the wire type and the rest the field number: 80 is
            // field 10, type 0.
            readField(message, fieldNumber(key), int(key & 7), city, cursor);
        }
        cities.push_back(std::move(city));
        // Reading through `message` does not move `file`, so the outer position is put past the
        // payload here.
        file.moveTo(end);
    }
    return cities;
}

std::vector<City> readCities(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return decodeCities(bytes.str());
}

std::vector<City> oneListingPerPlace(std::vector<City> cities) {
    // Maps an id to its index in `places`. For ids 5, 7, 5 the third listing overwrites index 0,
    // and the order stays 5, 7.
    std::unordered_map<std::int64_t, std::size_t> kept;
    std::vector<City> places;
    places.reserve(cities.size());
    for (City& city : cities) {
        auto [at, first] = kept.try_emplace(city.id, places.size());
        if (first)
            places.push_back(std::move(city));
        else
            places[at->second] = std::move(city);
    }
    return places;
}

} // namespace geo::tools
