/*
 * Builds small places files byte by byte and checks what the reader makes of them. The encoders
 * stack up: varints form fields, fields form a place, and a length prefix turns each place into a
 * message that can be joined to others. Positions are stored as differences from the previous
 * place, so the order of messages matters. Further tests feed damaged bytes, which must throw, and
 * read the real packaged file.
 */
#include "CitiesReader.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

// Encoders for a hand-made places file, in the package's layout.
void varint(std::string& out, std::uint64_t v) {
    // Seven bits go out at a time, lowest first, with the high bit set on each byte but the last:
    // 300 becomes AC 02.
    for (; v >= 0x80; v >>= 7)
        out += char((v & 0x7f) | 0x80);
    out += char(v);
}
void signedField(std::string& out, int tag, std::int64_t v) {
    varint(out, std::uint64_t(tag) << 3);
    // Zigzag keeps small negative numbers short by interleaving the signs: 0, -1, 1, -2 become 0,
    // 1, 2, 3, and -12574 becomes 25147. The right shift gives all ones for a negative value,
    // which flips the bits.
    varint(out, (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63));
}
void stringField(std::string& out, int tag, const std::string& s) {
    // The low three bits of a key hold the wire type; 2 means a length and then that many bytes.
    varint(out, (std::uint64_t(tag) << 3) | 2);
    varint(out, s.size());
    out += s;
}
std::string message(const std::string& fields) {
    std::string out;
    varint(out, fields.size());
    return out + fields;
}

std::string twoPlaces() {
    std::string a;
    signedField(a, 1, 2643743);
    stringField(a, 2, "London");
    stringField(a, 3, "GB");
    stringField(a, 7, "PPLC");
    stringField(a, 8, "ENG");
    // The population is a plain varint, so signedField would store twice the number.
    varint(a, 9 << 3);
    varint(a, 7556900);
    signedField(a, 10, -12574);  // longitude, 1e-5 degrees
    signedField(a, 11, 5150853); // latitude
    std::string b;
    signedField(b, 1, 2657896);
    stringField(b, 2, "Zürich");
    stringField(b, 3, "CH");
    stringField(b, 5, "261"); // municipality: not read
    stringField(b, 7, "PPLA");
    stringField(b, 8, "ZH");
    // Added to the first place's -12574, this gives 855000, or 8.55 degrees.
    signedField(b, 10, 855000 + 12574); // deltas to the previous place
    signedField(b, 11, 4736667 - 5150853);
    return message(a) + message(b);
}

TEST(CitiesReaderTest, APlaceListedTwiceKeepsItsLaterListingInItsFirstPlace) {
    std::string again;
    signedField(again, 1, 2643743);
    stringField(again, 2, "London City");
    stringField(again, 3, "GB");
    // The repeat comes last in the file, yet London keeps index 0 and only its content changes.
    const auto places = geo::tools::oneListingPerPlace(geo::tools::decodeCities(twoPlaces() + message(again)));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].id, 2643743);
    EXPECT_EQ(places[0].name, "London City");
    EXPECT_EQ(places[1].name, "Zürich");
}

TEST(CitiesReaderTest, DecodesPlacesWithRunningPositions) {
    const auto cities = geo::tools::decodeCities(twoPlaces());
    ASSERT_EQ(cities.size(), 2u);
    EXPECT_EQ(cities[0].id, 2643743);
    EXPECT_EQ(cities[0].name, "London");
    EXPECT_EQ(cities[0].country, "GB");
    EXPECT_EQ(cities[0].featureCode, "PPLC");
    EXPECT_EQ(cities[0].adminCode, "ENG");
    EXPECT_EQ(cities[0].population, 7556900);
    EXPECT_DOUBLE_EQ(cities[0].latitude, 51.50853);
    EXPECT_DOUBLE_EQ(cities[0].longitude, -0.12574);
    EXPECT_EQ(cities[1].name, "Zürich");
    EXPECT_EQ(cities[1].population, 0); // absent
    EXPECT_DOUBLE_EQ(cities[1].latitude, 47.36667);
    EXPECT_DOUBLE_EQ(cities[1].longitude, 8.55);
}

TEST(CitiesReaderTest, RejectsMalformedFiles) {
    const std::string good = twoPlaces();
    std::string wrongType = message(std::string("\x12\x05", 2)); // name as a varint field
    // Byte 0 is the message length and byte 1 the key, so this keeps field 2 but changes its wire
    // type from 2 to 0.
    wrongType[1] = char(2 << 3);
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    std::string twoDeltas, farEast, farSouth, oneSouth, aliasedTag;
    // Either delta alone fits in 64 bits; only the sum of the two overflows.
    signedField(twoDeltas, 10, most);
    signedField(twoDeltas, 10, most);
    signedField(farEast, 10, most);
    signedField(farSouth, 11, least);
    signedField(oneSouth, 11, -1);
    // The shifted key still fits in 64 bits, but cutting the field number to 32 bits would leave
    // 10, the longitude.
    varint(aliasedTag, ((std::uint64_t(1) << 32) + 10) << 3); // a field number that wraps to 10
    varint(aliasedTag, 0);
    const std::string cases[] = {
        good.substr(0, good.size() - 1), // truncated inside a field
        std::string("\x7f", 1),          // a length past the end
        std::string("\x80", 1),          // an unfinished varint
        wrongType,
        // Positions whose running sum leaves 64 bits, within a place or across places.
        message(twoDeltas),
        message(farEast) + message(farEast),
        message(farSouth) + message(oneSouth),
        message(aliasedTag),
    };
    // The index is printed because the cases are raw bytes, unreadable in a failure message.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(geo::tools::decodeCities(cases[i]), std::runtime_error) << "case " << i;
    EXPECT_THROW(geo::tools::readCities("/nonexistent/cities.pbf"), std::runtime_error);
}

TEST(CitiesReaderTest, ReadsThePackagedFile) {
    const auto cities = geo::tools::readCities(GEO_CITIES_FILE);
    EXPECT_GT(cities.size(), 100000u);
}

} // namespace
