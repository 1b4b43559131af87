#pragma once

#include "geo/Coordinate.hpp"
#include "geo/Error.hpp"
#include "geo/Placemark.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace geo {

// What a look-up found: placemarks, or an error when there are none.
struct GeocodeResult {
    std::vector<Placemark> placemarks;
    std::optional<Error> error;
};

struct GazetteerUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The offline gazetteer: GeoNames places (towns of 1000 people or more, and the seats of their
// administrative areas), generated into an SQLite file at build time. Synchronous and not
// thread-safe: one instance per thread. `geo::Geocoder` is the asynchronous face the app uses.
//
//   geo::Gazetteer gazetteer;
//   auto found = gazetteer.forward("Zurich", "en_GB"); // Zürich, Zurich, Switzerland
class Gazetteer {
public:
    // $NIMBORA_GAZETTEER when set, else the file the build generated.
    static std::filesystem::path defaultPath();

    // Throws GazetteerUnavailable when the file is missing or was built for another layout.
    explicit Gazetteer(const std::filesystem::path& path = defaultPath());
    ~Gazetteer();
    Gazetteer(const Gazetteer&) = delete;
    Gazetteer& operator=(const Gazetteer&) = delete;

    // Places whose name matches every word of `text` (case and diacritics ignored, the last word
    // may be a prefix): exact names first, then names that start with the text, then the rest,
    // larger places first within each group. When no name has all the words, the trailing ones
    // may name the area or country ("London, Ontario", "Paris France"). At most ten;
    // `geocodeFoundNoResult` when none.
    GeocodeResult forward(std::string_view text, const std::string& locale);

    // The nearest town within 30 km as locality, leaving out sections of a town; failing that a
    // placemark without locality for the area of the nearest town within 100 km; failing that
    // (open sea, ice) `geocodeFoundNoResult`.
    GeocodeResult reverse(Coordinate coordinate, const std::string& locale);

    // Towns of at least `minPopulation` people inside the box from `southWest` to `northEast`
    // (a box that crosses the antimeridian has a south-west longitude above the north-east one),
    // the most populous first, at most `limit`; for labelling a map.
    std::vector<Placemark> townsIn(Coordinate southWest, Coordinate northEast, long long minPopulation,
                                   int limit, const std::string& locale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The device's locale for texts such as country names: ICU's default locale, which follows
// LC_ALL, LC_MESSAGES and LANG. Example: "fr_FR".
std::string deviceLocale();

} // namespace geo
