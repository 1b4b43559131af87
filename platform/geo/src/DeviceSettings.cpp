/*
 * Turns two environment variables into the simulated device's starting positions and permission
 * answer. The location variable is tried as a single "lat,lon" first and, failing that, as the
 * path of a text file with one position per line; both routes end in parseCoordinate. An unusable
 * line or answer costs only itself: it is warned about and the rest is still read.
 */
#include "DeviceSettings.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace geo {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // A first kept character was found, so the search for the last one cannot fail. "\r" counts as
    // blank so that files with CRLF line ends parse too.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "51.5N" leaves `end` short of the
    // text and is refused instead of read as 51.5.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void warn(const std::string& message) {
    std::cerr << "geo: " << message << std::endl;
}

std::vector<Coordinate> readPositionFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        warn("NIMBORA_DEVICE_LOCATION is neither \"lat,lon\" nor a readable file: " + file.string());
        return {};
    }
    std::vector<Coordinate> positions;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and "#" lines are skipped, so a warning gives the line's true place
        // in the file.
        ++lineNumber;
        const auto text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        if (auto c = parseCoordinate(text))
            positions.push_back(*c);
        else
            warn(file.string() + ":" + std::to_string(lineNumber) + ": not a \"lat,lon\" position, skipped");
    }
    return positions;
}

std::vector<Coordinate> readPositions() {
    const char* value = std::getenv("NIMBORA_DEVICE_LOCATION");
    if (!value || !*value)
        return {};
    if (auto c = parseCoordinate(value))
        return {*c};
    return readPositionFile(value);
}

std::optional<AuthorizationStatus> readAnswer() {
    const char* value = std::getenv("NIMBORA_DEVICE_LOCATION_AUTH");
    if (!value || !*value)
        return std::nullopt;
    const std::string_view answer = value;
    if (answer == "allow")
        return AuthorizationStatus::authorizedWhenInUse;
    if (answer == "deny")
        return AuthorizationStatus::denied;
    warn("NIMBORA_DEVICE_LOCATION_AUTH must be allow or deny, not " + std::string(answer));
    return std::nullopt;
}

} // namespace

std::optional<Coordinate> parseCoordinate(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Split at the first comma only: "1,2,3" gives "1" and "2,3", and number() refuses the second.
    const auto latitude = number(text.substr(0, comma));
    const auto longitude = number(text.substr(comma + 1));
    if (!latitude || !longitude || *latitude < -90 || *latitude > 90 || *longitude < -180 || *longitude > 180)
        return std::nullopt;
    return Coordinate{*latitude, *longitude};
}

DeviceSettings readDeviceSettings() {
    return {readPositions(), readAnswer()};
}

} // namespace geo
