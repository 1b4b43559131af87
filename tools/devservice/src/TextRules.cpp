#include "TextRules.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>

namespace devservice {

namespace {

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
    if (!value || !std::isfinite(*value) || std::abs(*value) > limit)
        return std::nullopt;
    return value;
}

} // namespace

bool isEmailAddress(const std::string& text) {
    static const std::regex pattern("^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$");
    return text.size() <= 254 && std::regex_match(text, pattern);
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool isPastDate(const std::string& text, const std::string& today) {
    static const std::regex pattern("^[0-9]{4}-[0-9]{2}-[0-9]{2}$");
    if (!std::regex_match(text, pattern))
        return false;
    std::chrono::year_month_day date{std::chrono::year(std::stoi(text.substr(0, 4))),
                                     std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
                                     std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
    // Dates in the same form compare as texts.
    return date.ok() && text <= today;
}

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
