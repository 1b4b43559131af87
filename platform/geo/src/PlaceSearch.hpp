#pragma once

#include "Sqlite.hpp"
#include "geo/Coordinate.hpp"

#include <optional>
#include <string>
#include <vector>

// The gazetteer's two queries: by folded name (FTS5) and by position (R*Tree).
namespace geo {

inline constexpr double localityRadiusMetres = 30'000;
inline constexpr double areaRadiusMetres = 100'000;
inline constexpr int maxNameResults = 10;

struct PlaceRow {
    long long rank = 0;
    std::string name;
    std::optional<std::string> country;
    std::optional<std::string> admin;
    double latitude = 0;
    double longitude = 0;
};

struct NearPlace {
    PlaceRow place;
    double metres = 0;
};

class PlaceSearch {
public:
    explicit PlaceSearch(sqlite::Database& db);

    // Places whose name has every one of the folded words (the last may be a prefix), best first:
    // the exact name, then names starting with the words, then the rest, larger places first.
    std::vector<PlaceRow> byName(const std::vector<std::string>& words, int limit);

    // The same list, for a caller that looks at every place in it: when the words match no more
    // names than `limit`, one pass reads them all, where each of the groups' queries would read
    // every match. Counting them costs a pass of the name index alone, so a search that stops at
    // a page of results is quicker with byName.
    std::vector<PlaceRow> everyByName(const std::vector<std::string>& words, int limit);

    // The nearest place that can be a locality, no farther than `maxMetres`.
    std::optional<NearPlace> nearest(Coordinate at, double maxMetres);

private:
    struct Candidate {
        long long rank;
        double metres;
    };
    std::optional<Candidate> nearestInBox(Coordinate at, double radiusMetres);
    void scanBox(Coordinate at, double minLat, double maxLat, double minLon, double maxLon,
                 std::optional<Candidate>& best);
    PlaceRow row(long long rank);
    std::vector<PlaceRow> rankedGroups(const std::vector<std::string>& words, int limit);
    std::vector<PlaceRow> everyMatch(const std::string& anywhere, const std::string& folded);

    // The three groups byName lists, each in rank order: the exact name, names that start with
    // the words, names that have them elsewhere.
    sqlite::Statement exactQuery;
    sqlite::Statement leadingQuery;
    sqlite::Statement innerQuery;
    // everyByName's count of matches, and its one pass over them.
    sqlite::Statement countQuery;
    sqlite::Statement everyMatchQuery;
    sqlite::Statement boxQuery;
    sqlite::Statement rowQuery;
};

} // namespace geo
