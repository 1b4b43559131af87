#pragma once

#include "geo/Error.hpp"
#include "geo/Location.hpp"
#include "geo/LocationManager.hpp"

#include <functional>
#include <optional>
#include <vector>

// The one simulated device of the process, behind every geo::LocationManager.
//
// At first use it reads its settings from the environment:
//   NIMBORA_DEVICE_LOCATION="51.5,-0.12"      a fixed position, or the path of a file of positions
//                                              ("lat,lon" a line, '#' comments) replayed one a second
//   NIMBORA_DEVICE_LOCATION_AUTH=allow|deny    the user's answer, as if given before the app started
// Without an answer it asks the prompt presenter (the window's system prompt) once per process,
// when an app first requests authorisation; until a presenter is registered it stays
// notDetermined. Tests drive it directly:
//
//   geo::device::resetForTests();
//   geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
//   geo::device::deliver({geo::Location{51.5, -0.12}});
//   runloop::main().runUntilIdle(deadline); // the delegates' callbacks run here
//
// Everything here runs on the main thread, apart from the answer callback handed to the prompt.
namespace geo::device {

// The prompt presenter shows the question and calls `answer` once with the user's choice
// ("Allow While Using App" true, "Don't Allow" false), from any thread, now or later.
using PromptAnswer = std::function<void(bool allowed)>;
using PromptPresenter = std::function<void(PromptAnswer answer)>;

// Registers the presenter. A request already waiting for one is asked at once.
void setPromptPresenter(PromptPresenter presenter);

// Sets the app's authorisation, as the user would in the device's settings; every manager hears it.
void setAuthorization(AuthorizationStatus status);

// Switches location services on or off for the whole device. While off, the app counts as
// denied and no positions are reported.
void setLocationServicesEnabled(bool enabled);

// Moves the device: updating managers receive the list in one report, oldest first; the last
// one becomes the current position. An empty list is passed on as it is.
void deliver(const std::vector<Location>& locations);

// Reports a failure to every updating manager.
void fail(const Error& error);

// The current position, if the device has one.
std::optional<Location> currentLocation();

// Forgets the answer, the prompt, the position and the presenter, and reads the environment again.
void resetForTests();

} // namespace geo::device
