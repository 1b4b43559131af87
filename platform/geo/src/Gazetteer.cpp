#include "geo/Gazetteer.hpp"

#include "GazetteerSchema.hpp"
#include "NameFolding.hpp"
#include "PlaceSearch.hpp"
#include "Sqlite.hpp"

#include <cstdlib>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#ifndef NIMBORA_GAZETTEER_PATH
#error "the build defines NIMBORA_GAZETTEER_PATH, the generated gazetteer database"
#endif

namespace geo {
namespace {

std::optional<std::string> countryName(const std::optional<std::string>& isoCode, const std::string& locale) {
    if (!isoCode || isoCode->empty())
        return std::nullopt;
    icu::UnicodeString display;
    icu::Locale("", isoCode->c_str()).getDisplayCountry(icu::Locale(locale.c_str()), display);
    std::string out;
    display.toUTF8String(out);
    return out;
}

sqlite::Database& checkedVersion(sqlite::Database& db, const std::filesystem::path& path) {
    sqlite::Statement version(db, "PRAGMA user_version");
    if (!version.step() || version.integer(0) != schema::version)
        throw GazetteerUnavailable(path.string() + " was built for another layout; rebuild it");
    return db;
}

} // namespace

struct Gazetteer::Impl {
    explicit Impl(const std::filesystem::path& path) : db(path.string(), false), search(checkedVersion(db, path)) {}

    Placemark placemark(const PlaceRow& row, const std::string& locale, bool withLocality) const {
        Placemark p;
        p.isoCountryCode = row.country;
        p.country = countryName(row.country, locale);
        p.administrativeArea = row.admin;
        if (withLocality) {
            p.name = row.name;
            p.locality = row.name;
        } else {
            p.name = row.admin ? row.admin : p.country;
        }
        p.location.emplace(row.latitude, row.longitude);
        return p;
    }

    sqlite::Database db;
    PlaceSearch search;
};

std::filesystem::path Gazetteer::defaultPath() {
    if (const char* path = std::getenv("NIMBORA_GAZETTEER"); path && *path)
        return path;
    return NIMBORA_GAZETTEER_PATH;
}

Gazetteer::Gazetteer(const std::filesystem::path& path) {
    // Opening a missing file read-only fails too, but this names the cause plainly.
    if (!std::filesystem::is_regular_file(path))
        throw GazetteerUnavailable("no gazetteer database at " + path.string());
    try {
        impl = std::make_unique<Impl>(path);
    } catch (const sqlite::Failure& e) {
        throw GazetteerUnavailable(e.what());
    }
}

Gazetteer::~Gazetteer() = default;

GeocodeResult Gazetteer::forward(std::string_view text, const std::string& locale) {
    GeocodeResult result;
    for (const PlaceRow& row : impl->search.byName(foldName(text)))
        result.placemarks.push_back(impl->placemark(row, locale, true));
    if (result.placemarks.empty())
        result.error.emplace(ErrorCode::geocodeFoundNoResult);
    return result;
}

GeocodeResult Gazetteer::reverse(Coordinate coordinate, const std::string& locale) {
    GeocodeResult result;
    if (auto near = impl->search.nearest(coordinate, areaRadiusMetres))
        result.placemarks.push_back(impl->placemark(near->place, locale, near->metres <= localityRadiusMetres));
    else
        result.error.emplace(ErrorCode::geocodeFoundNoResult);
    return result;
}

std::string deviceLocale() { return icu::Locale::getDefault().getName(); }

} // namespace geo
