#pragma once

// The gazetteer database: one row per place, an FTS5 index over the folded names and an R*Tree of
// the places that can stand as the locality of a position. Written by the builder tool, read by the
// geocoder; bump the version when the layout changes so a stale file is rebuilt, not misread.
namespace geo::schema {

inline constexpr int version = 4;

// `search_rank` is the place's position in the order name searches list places in: larger first,
// then by GeoNames id. It is the rowid of the places and of the name index, so a search reads its
// matches in that order and stops at its limit instead of sorting all of them, each match is one
// rowid look-up, and places of close rank share pages. Without an index of its length, a prefix
// has the lists of all the words it starts merged before the first match comes out; up to six
// letters cover the short words that start thousands of names ("san", "saint", "santa").
inline constexpr const char* create = R"sql(
CREATE TABLE place(
  search_rank INTEGER PRIMARY KEY,
  id INTEGER NOT NULL,
  name TEXT NOT NULL,
  folded TEXT NOT NULL,
  country TEXT NOT NULL,
  admin TEXT,
  feature TEXT NOT NULL,
  population INTEGER NOT NULL,
  latitude REAL NOT NULL,
  longitude REAL NOT NULL
);
CREATE VIRTUAL TABLE place_name USING fts5(
  folded, content='place', content_rowid='search_rank', tokenize='unicode61 remove_diacritics 2',
  prefix='1 2 3 4 5 6'
);
CREATE VIRTUAL TABLE locality_box USING rtree(search_rank, min_lat, max_lat, min_lon, max_lon);
)sql";

// Run once every place is in. An index entry ends in the rowid, so the places of one folded name
// come out of it in rank order.
inline constexpr const char* index = R"sql(
CREATE INDEX place_by_folded ON place(folded);
INSERT INTO place_name(rowid, folded) SELECT search_rank, folded FROM place;
INSERT INTO place_name(place_name) VALUES ('optimize');
)sql";

} // namespace geo::schema
