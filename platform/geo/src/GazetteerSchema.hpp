#pragma once

// The gazetteer database: one row per place, an FTS5 index over the folded names and an R*Tree of
// the places that can stand as the locality of a position. Written by the builder tool, read by the
// geocoder; bump the version when the layout changes so a stale file is rebuilt, not misread.
namespace geo::schema {

inline constexpr int version = 1;

inline constexpr const char* create = R"sql(
CREATE TABLE place(
  id INTEGER PRIMARY KEY,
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
  folded, content='place', content_rowid='id', tokenize='unicode61 remove_diacritics 2'
);
CREATE VIRTUAL TABLE locality_box USING rtree(id, min_lat, max_lat, min_lon, max_lon);
)sql";

} // namespace geo::schema
