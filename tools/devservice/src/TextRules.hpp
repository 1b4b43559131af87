#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devservice {

// The rules that the service's requests are checked against.

bool isEmailAddress(const std::string& text);
bool isBlank(const std::string& text);
// A real calendar date "yyyy-MM-dd" that is not after `today` (same form).
bool isPastDate(const std::string& text, const std::string& today);
// "Male" -> "1", "Female" -> "2", "Others" -> "0"; nothing for any other text.
std::optional<std::string> genderCode(const std::string& option);

// The UTC calendar date of a Unix time, "yyyy-MM-dd".
std::string dateText(std::int64_t unixSeconds);

// Whole-text number parsing: no blanks, no trailing characters.
std::optional<double> parseDouble(const std::string& text);
std::optional<std::int64_t> parseInteger(const std::string& text);
std::optional<double> parseLatitude(const std::string& text);
std::optional<double> parseLongitude(const std::string& text);

} // namespace devservice
