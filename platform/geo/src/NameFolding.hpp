#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one way place names and search texts are compared: case folded, diacritics removed, every
// run of other characters (spaces, hyphens, apostrophes, commas) turned into one space, trimmed.
// "Saint-Étienne" and "saint etienne" fold to the same text. The gazetteer builder stores folded
// names and the geocoder folds what is typed, so both must use this.
namespace geo {

std::string foldName(std::string_view utf8);

// The words of a folded text.
std::vector<std::string> foldedWords(std::string_view folded);

} // namespace geo
