#pragma once

#include "geo/Coordinate.hpp"
#include "geo/LocationManager.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The simulated device's settings, read from the environment (see geo/SimulatedDevice.hpp).
namespace geo {

struct DeviceSettings {
    std::vector<Coordinate> positions; // the first is current at once, the rest follow a second apart
    std::optional<AuthorizationStatus> answer;
};

// Settings that cannot be used are reported on standard error and left out.
DeviceSettings readDeviceSettings();

// "51.5,-0.12" (spaces allowed around either number); absent unless both are in range.
std::optional<Coordinate> parseCoordinate(std::string_view text);

} // namespace geo
