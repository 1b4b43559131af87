#include "geo/Gazetteer.hpp"

#include "GazetteerSchema.hpp"
#include "NameFolding.hpp"
#include "PlaceSearch.hpp"
#include "Sqlite.hpp"
#include "foundation/DataFiles.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <utility>

#ifndef NIMBORA_GAZETTEER_PATH
#error "the build defines NIMBORA_GAZETTEER_PATH, the generated gazetteer database"
#endif

namespace geo {
namespace {

std::optional<std::string> displayedCountry(const std::string& isoCode, const std::string& locale) {
    if (isoCode.empty())
        return std::nullopt;
    icu::UnicodeString display;
    icu::Locale("", isoCode.c_str()).getDisplayCountry(icu::Locale(locale.c_str()), display);
    std::string out;
    display.toUTF8String(out);
    return out;
}

// How many places of a name are looked at for one that lies in a named area.
constexpr int areaCandidates = 200;

// Country names and the folded words that name a place's area, kept once made: ICU takes
// microseconds for each, and one search asks about the same few areas many times. There are as
// many entries as areas and countries in the file, times the locales asked for.
class AreaNames {
public:
    const std::optional<std::string>& country(const std::optional<std::string>& isoCode,
                                              const std::string& locale) {
        const auto key = std::make_pair(isoCode.value_or(""), locale);
        auto found = countries.find(key);
        if (found == countries.end())
            found = countries.emplace(key, displayedCountry(key.first, locale)).first;
        return found->second;
    }

    // The administrative area, the country's ISO code and its names in English and in the locale.
    const std::vector<std::string>& words(const PlaceRow& row, const std::string& locale) {
        auto key = std::make_tuple(row.admin.value_or(""), row.country.value_or(""), locale);
        auto found = areaWords.find(key);
        if (found == areaWords.end()) {
            const auto words = foldedWords(foldName(std::get<0>(key) + " " + std::get<1>(key) + " " +
                                                    country(row.country, "en").value_or("") + " " +
                                                    country(row.country, locale).value_or("")));
            found = areaWords.emplace(std::move(key), words).first;
        }
        return found->second;
    }

private:
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> countries;
    std::map<std::tuple<std::string, std::string, std::string>, std::vector<std::string>> areaWords;
};

// Whether every area word names the place's administrative area or country (in English, in the
// locale, or by ISO code); the last word may be cut short.
bool inArea(const std::vector<std::string>& context, const std::vector<std::string>& areaWords) {
    for (std::size_t i = 0; i < areaWords.size(); ++i) {
        const bool last = i + 1 == areaWords.size();
        const bool found = std::any_of(context.begin(), context.end(), [&](const std::string& word) {
            return last ? word.starts_with(areaWords[i]) : word == areaWords[i];
        });
        if (!found)
            return false;
    }
    return true;
}

sqlite::Database& checkedVersion(sqlite::Database& db, const std::filesystem::path& path) {
    // Nothing writes the file in place (the builder renames a new one over it), so a connection
    // may keep its read lock instead of taking it and checking the file for every statement.
    db.execute("PRAGMA locking_mode = EXCLUSIVE");
    sqlite::Statement version(db, "PRAGMA user_version");
    if (!version.step() || version.integer(0) != schema::version)
        throw GazetteerUnavailable(path.string() + " was built for another layout; rebuild it");
    return db;
}

} // namespace

struct Gazetteer::Impl {
    explicit Impl(const std::filesystem::path& path)
        : db(path.string(), false), search(checkedVersion(db, path)) {}

    // Without a place of the whole text, trailing words may name its area: "London, Ontario",
    // "Paris France".
    std::vector<PlaceRow> named(const std::vector<std::string>& words, const std::string& locale) {
        auto rows = search.byName(words, maxNameResults);
        for (auto split = std::ptrdiff_t(words.size()) - 1; rows.empty() && split > 0; --split) {
            const std::vector<std::string> area(words.begin() + split, words.end());
            for (auto& row : search.everyByName({words.begin(), words.begin() + split}, areaCandidates))
                if (rows.size() < maxNameResults && inArea(names.words(row, locale), area))
                    rows.push_back(std::move(row));
        }
        return rows;
    }

    // The town itself, at its own position.
    Placemark town(const PlaceRow& row, const std::string& locale) {
        Placemark p = area(row, locale, {row.latitude, row.longitude});
        p.name = row.name;
        p.locality = row.name;
        return p;
    }

    // Only the area and country of a town, for a position away from it.
    Placemark area(const PlaceRow& row, const std::string& locale, Coordinate at) {
        Placemark p;
        p.isoCountryCode = row.country;
        p.country = names.country(row.country, locale);
        p.administrativeArea = row.admin;
        p.name = row.admin ? row.admin : p.country;
        p.location.emplace(at);
        return p;
    }

    sqlite::Database db;
    PlaceSearch search;
    AreaNames names;
    sqlite::Statement townsQuery{
        db, "SELECT p.name, p.country, p.admin, p.latitude, p.longitude FROM locality_box b"
            " JOIN place p ON p.search_rank = b.search_rank"
            " WHERE b.max_lat >= ?1 AND b.min_lat <= ?2 AND b.max_lon >= ?3 AND b.min_lon <= ?4"
            " AND p.population >= ?5 ORDER BY p.search_rank LIMIT ?6"}; // by population, then id
};

std::filesystem::path Gazetteer::defaultPath() {
    if (const char* path = std::getenv("NIMBORA_GAZETTEER"); path && *path)
        return path;
    return foundation::dataPath("gazetteer.sqlite", NIMBORA_GAZETTEER_PATH);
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
    for (const PlaceRow& row : impl->named(foldedWords(foldName(text)), locale))
        result.placemarks.push_back(impl->town(row, locale));
    if (result.placemarks.empty())
        result.error.emplace(ErrorCode::geocodeFoundNoResult);
    return result;
}

GeocodeResult Gazetteer::reverse(Coordinate coordinate, const std::string& locale) {
    GeocodeResult result;
    if (auto near = impl->search.nearest(coordinate, areaRadiusMetres))
        result.placemarks.push_back(near->metres <= localityRadiusMetres
                                        ? impl->town(near->place, locale)
                                        : impl->area(near->place, locale, coordinate));
    else
        result.error.emplace(ErrorCode::geocodeFoundNoResult);
    return result;
}

std::vector<Placemark> Gazetteer::townsIn(Coordinate southWest, Coordinate northEast, long long minPopulation,
                                           int limit, const std::string& locale) {
    std::vector<Placemark> towns;
    auto collect = [&](double west, double east) {
        auto& query = impl->townsQuery.reset();
        query.bind(1, southWest.latitude).bind(2, northEast.latitude).bind(3, west).bind(4, east);
        query.bind(5, minPopulation).bind(6, (long long)(limit - int(towns.size())));
        while (query.step()) {
            PlaceRow row{0, query.text(0).value_or(""), query.text(1), query.text(2), query.real(3), query.real(4)};
            towns.push_back(impl->town(row, locale));
        }
    };
    if (southWest.longitude <= northEast.longitude) {
        collect(southWest.longitude, northEast.longitude);
    } else { // across the antimeridian: the two halves, each by population
        collect(southWest.longitude, 180);
        if (int(towns.size()) < limit)
            collect(-180, northEast.longitude);
    }
    return towns;
}

std::string deviceLocale() {
    return icu::Locale::getDefault().getName();
}

} // namespace geo
