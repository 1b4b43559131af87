#include "PlaceSearch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace geo {
namespace {

constexpr double metresPerDegree = 6371008.8 * std::numbers::pi / 180.0;
// The search box grows through these half-widths until it holds a place.
constexpr std::array searchRadiiMetres{2'000.0,  5'000.0,         10'000.0, 20'000.0, localityRadiusMetres,
                                       60'000.0, areaRadiusMetres};

constexpr const char* placeColumns = "p.search_rank, p.name, p.country, p.admin, p.latitude, p.longitude";

// Each word is quoted, so nothing typed is read as FTS5 query syntax; the last one may be a prefix.
// Joined by " " the words may stand anywhere in a name, joined by " + " they form one phrase.
std::string matchExpression(const std::vector<std::string>& words, const char* joiner) {
    std::string expression;
    for (const std::string& word : words) {
        std::string quoted = "\"";
        for (char c : word)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        expression += (expression.empty() ? "" : joiner) + quoted + "\"";
    }
    return expression + "*";
}

// Places whose name matches ?1 and meets `condition`, in rank order, at most ?3. The name index is
// read first and in its rowid order, the rank, so the query ends after ?3 rows whatever matches.
std::string rankedMatches(const char* condition) {
    return std::string("SELECT ") + placeColumns +
           " FROM place_name CROSS JOIN place p ON p.search_rank = place_name.rowid"
           " WHERE place_name MATCH ?1 AND " +
           condition + " ORDER BY place_name.rowid LIMIT ?3";
}

std::string foldedText(const std::vector<std::string>& words) {
    std::string folded;
    for (const auto& word : words)
        folded += (folded.empty() ? "" : " ") + word;
    return folded;
}

PlaceRow readRow(const sqlite::Statement& s) {
    return {s.integer(0), s.text(1).value_or(""), s.text(2), s.text(3), s.real(4), s.real(5)};
}

} // namespace

PlaceSearch::PlaceSearch(sqlite::Database& db)
    // A name equal to the text matches it, so the exact names come from the index of folded names.
    : exactQuery(db, (std::string("SELECT ") + placeColumns +
                      " FROM place p WHERE p.folded = ?2 ORDER BY p.search_rank LIMIT ?3")
                         .c_str()),
      leadingQuery(db, rankedMatches("substr(p.folded, 1, length(?2)) = ?2 AND p.folded <> ?2").c_str()),
      innerQuery(db, rankedMatches("substr(p.folded, 1, length(?2)) <> ?2").c_str()),
      countQuery(db, "SELECT count(*) FROM (SELECT 1 FROM place_name WHERE place_name MATCH ?1 LIMIT ?2)"),
      everyMatchQuery(db, (std::string("SELECT ") + placeColumns +
                           ", p.folded FROM place_name CROSS JOIN place p ON p.search_rank = place_name.rowid"
                           " WHERE place_name MATCH ?1 ORDER BY place_name.rowid")
                              .c_str()),
      // The index holds 32-bit boxes; distances use the table's exact positions.
      boxQuery(db, "SELECT p.search_rank, p.latitude, p.longitude FROM locality_box b"
                   " JOIN place p ON p.search_rank = b.search_rank"
                   " WHERE b.max_lat >= ?1 AND b.min_lat <= ?2 AND b.max_lon >= ?3 AND b.min_lon <= ?4"),
      rowQuery(db,
               (std::string("SELECT ") + placeColumns + " FROM place p WHERE p.search_rank = ?1").c_str()) {}

std::vector<PlaceRow> PlaceSearch::byName(const std::vector<std::string>& words, int limit) {
    return words.empty() ? std::vector<PlaceRow>{} : rankedGroups(words, limit);
}

std::vector<PlaceRow> PlaceSearch::everyByName(const std::vector<std::string>& words, int limit) {
    if (words.empty())
        return {};
    const std::string anywhere = matchExpression(words, " ");
    countQuery.reset().bind(1, anywhere).bind(2, (long long)limit + 1);
    countQuery.step();
    const long long matches = countQuery.integer(0);
    if (matches == 0)
        return {};
    return matches <= limit ? everyMatch(anywhere, foldedText(words)) : rankedGroups(words, limit);
}

std::vector<PlaceRow> PlaceSearch::rankedGroups(const std::vector<std::string>& words, int limit) {
    std::vector<PlaceRow> rows;
    // A name that starts with the text has its words as one phrase at its start.
    exactQuery.reset();
    leadingQuery.reset().bind(1, "^" + matchExpression(words, " + "));
    innerQuery.reset().bind(1, matchExpression(words, " "));
    const std::string folded = foldedText(words);
    for (sqlite::Statement* query : {&exactQuery, &leadingQuery, &innerQuery}) {
        query->bind(2, folded).bind(3, (long long)(limit - int(rows.size())));
        while (query->step())
            rows.push_back(readRow(*query));
    }
    return rows;
}

// The index splits a folded name into exactly its words, so the names that start with the text
// are those the phrase query at its start finds, and an exact name has all the words: the matches
// sort into the same three groups the ranked queries read.
std::vector<PlaceRow> PlaceSearch::everyMatch(const std::string& anywhere, const std::string& folded) {
    std::array<std::vector<PlaceRow>, 3> groups; // exact, leading, inner
    everyMatchQuery.reset().bind(1, anywhere);
    while (everyMatchQuery.step()) {
        const std::string name = everyMatchQuery.text(6).value_or(""); // folded
        groups[name == folded ? 0 : name.starts_with(folded) ? 1 : 2].push_back(readRow(everyMatchQuery));
    }
    std::vector<PlaceRow> rows = std::move(groups[0]);
    for (auto* group : {&groups[1], &groups[2]})
        rows.insert(rows.end(), std::make_move_iterator(group->begin()),
                    std::make_move_iterator(group->end()));
    return rows;
}

std::optional<NearPlace> PlaceSearch::nearest(Coordinate at, double maxMetres) {
    for (double radius : searchRadiiMetres) {
        if (radius > maxMetres)
            break;
        // Only a place inside the circle the box encloses is sure to be the nearest overall.
        if (auto best = nearestInBox(at, radius); best && best->metres <= radius)
            return NearPlace{row(best->rank), best->metres};
    }
    return std::nullopt;
}

std::optional<PlaceSearch::Candidate> PlaceSearch::nearestInBox(Coordinate at, double radiusMetres) {
    const double dLat = radiusMetres / metresPerDegree;
    const double minLat = std::max(-90.0, at.latitude - dLat);
    const double maxLat = std::min(90.0, at.latitude + dLat);
    std::optional<Candidate> best;
    // Meridians converge: the box must be widest at its latitude farthest from the equator.
    const double widestCos =
        std::cos(std::max(std::abs(minLat), std::abs(maxLat)) * std::numbers::pi / 180.0);
    const double dLon = widestCos > 1e-9 ? dLat / widestCos : 360.0;
    if (dLon >= 180.0) {
        scanBox(at, minLat, maxLat, -180.0, 180.0, best);
        return best;
    }
    const double west = at.longitude - dLon;
    const double east = at.longitude + dLon;
    scanBox(at, minLat, maxLat, std::max(-180.0, west), std::min(180.0, east), best);
    // A box across the antimeridian continues on the other side.
    if (west < -180.0)
        scanBox(at, minLat, maxLat, west + 360.0, 180.0, best);
    if (east > 180.0)
        scanBox(at, minLat, maxLat, -180.0, east - 360.0, best);
    return best;
}

void PlaceSearch::scanBox(Coordinate at, double minLat, double maxLat, double minLon, double maxLon,
                          std::optional<Candidate>& best) {
    boxQuery.reset().bind(1, minLat).bind(2, maxLat).bind(3, minLon).bind(4, maxLon);
    while (boxQuery.step()) {
        const double metres = distance(at, {boxQuery.real(1), boxQuery.real(2)});
        if (!best || metres < best->metres)
            best = Candidate{boxQuery.integer(0), metres};
    }
}

PlaceRow PlaceSearch::row(long long rank) {
    rowQuery.reset().bind(1, rank);
    if (!rowQuery.step())
        throw sqlite::Failure("place " + std::to_string(rank) +
                              " is in the position index but not in the table");
    return readRow(rowQuery);
}

} // namespace geo
