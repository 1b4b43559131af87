/*
 * Checks and converts the texts that requests carry: numbers, coordinates, email addresses, dates
 * and gender options. The functions keep no state and report unusable text by their result, as
 * false or nullopt. The number parsers share parseWhole, and the coordinates add a range test on
 * top of it.
 */
#include "TextRules.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace devservice {

namespace {

// from_chars must use up the whole text, so "12x" is refused, and so are " 12" and "+12", since it
// skips no space and takes no plus sign. A number too large for the type is refused as well.
template <class Number> std::optional<Number> parseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<double> parseInRange(const std::string& text, double limit) {
    auto value = parseDouble(text);
    // from_chars accepts "nan" and "inf" for a double, and a NaN would pass the limit test because
    // its comparisons are false. The limit itself is allowed: 90 is a latitude, 90.1 is not.
    if (!value || !std::isfinite(*value) || std::abs(*value) > limit)
        return std::nullopt;
    return value;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }
bool isIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

} // namespace

// The app's own pattern, ^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$, checked by hand: the
// top-level part can only follow the last dot, since it holds letters alone.
bool isEmailAddress(const std::string& text) {
    // This finds the first '@'; a second one falls into the domain, where the character test
    // refuses it.
    auto at = text.find('@');
    if (text.size() > 254 || at == std::string::npos || at == 0)
        return false;
    std::string_view local(text.data(), at), domain(text.data() + at + 1, text.size() - at - 1);
    auto dot = domain.rfind('.');
    // At least two characters must follow the last dot and one must precede it. For "a.b.cd" the
    // dot is at 3 and 6 - 3 - 1 = 2 passes; "a.b" leaves 1 and fails.
    if (dot == std::string_view::npos || dot == 0 || domain.size() - dot - 1 < 2)
        return false;
    return std::all_of(local.begin(), local.end(), [](char c) { return isAsciiAlnum(c) || isIn(c, "._%+-"); }) &&
           std::all_of(domain.begin(), domain.begin() + static_cast<std::ptrdiff_t>(dot),
                       [](char c) { return isAsciiAlnum(c) || isIn(c, ".-"); }) &&
           std::all_of(domain.begin() + static_cast<std::ptrdiff_t>(dot) + 1, domain.end(), isAsciiLetter);
}

// Empty text counts as blank too.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Today itself counts as past. today must have the form that dateText gives, or the comparison of
// texts means nothing.
bool isPastDate(const std::string& text, const std::string& today) {
    bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    // Digits are confirmed before stoi sees them, so it cannot throw. The loop ends at the first
    // wrong character.
    for (std::size_t i = 0; shaped && i < text.size(); ++i)
        shaped = i == 4 || i == 7 || (text[i] >= '0' && text[i] <= '9');
    if (!shaped)
        return false;
    // The shape alone would let 2023-02-30 through; ok() refuses it.
    std::chrono::year_month_day date{std::chrono::year(std::stoi(text.substr(0, 4))),
                                     std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
                                     std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
    // Dates in the same form compare as texts.
    return date.ok() && text <= today;
}

// The match is exact, so "male" gives nullopt.
std::optional<std::string> genderCode(const std::string& option) {
    if (option == "Male")
        return "1";
    if (option == "Female")
        return "2";
    if (option == "Others")
        return "0";
    return std::nullopt;
}

std::string dateText(std::int64_t unixSeconds) {
    using namespace std::chrono;
    // The date is in UTC. floor rounds towards the past, so -1 gives 1969-12-31, where a plain
    // cast would give 1970-01-01.
    year_month_day date{floor<days>(sys_seconds(seconds(unixSeconds)))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<double> parseDouble(const std::string& text) { return parseWhole<double>(text); }
std::optional<std::int64_t> parseInteger(const std::string& text) { return parseWhole<std::int64_t>(text); }
std::optional<double> parseLatitude(const std::string& text) { return parseInRange(text, 90); }
std::optional<double> parseLongitude(const std::string& text) { return parseInRange(text, 180); }

} // namespace devservice
