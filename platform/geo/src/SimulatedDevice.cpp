/*
 * Steers and reads the simulated device from outside the module: each function here passes its
 * call straight on to the one shared Device, which holds the state, through a common main-thread
 * check.
 */
#include "geo/SimulatedDevice.hpp"

#include "Device.hpp"
#include "runloop/Queues.hpp"

namespace geo::device {
namespace {
// The check comes before the look-up of the shared device; `what` gives it the public function's
// name.
Device& onMain(const char* what) {
    runloop::assertMainThread(what);
    return Device::shared();
}
} // namespace

void setPromptPresenter(PromptPresenter presenter) {
    onMain("geo::device::setPromptPresenter()").setPresenter(std::move(presenter));
}

void setAuthorization(AuthorizationStatus status) {
    onMain("geo::device::setAuthorization()").setAuthorization(status);
}

void setLocationServicesEnabled(bool enabled) {
    onMain("geo::device::setLocationServicesEnabled()").setServicesEnabled(enabled);
}

void deliver(const std::vector<Location>& locations) {
    onMain("geo::device::deliver()").deliver(locations);
}

void fail(const Error& error) {
    onMain("geo::device::fail()").fail(error);
}

std::optional<Location> currentLocation() {
    return onMain("geo::device::currentLocation()").position();
}

void resetForTests() {
    onMain("geo::device::resetForTests()").reset();
}

} // namespace geo::device
