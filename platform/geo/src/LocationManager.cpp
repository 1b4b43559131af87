/*
 * Passes an app's location calls on to the one shared Device, while delegate, accuracy and the
 * updating flag stay in a State of each manager's own. The constructor attaches that State to the
 * device, which lists it by weak pointer, so there is no matching detach call.
 */
#include "geo/LocationManager.hpp"

#include "Device.hpp"
#include "runloop/Queues.hpp"

namespace geo {

LocationManager::LocationManager() : state(std::make_shared<State>(*this)) {
    runloop::assertMainThread("geo::LocationManager");
    Device::shared().attach(state);
}

LocationManager::~LocationManager() = default;

void LocationManager::setDelegate(LocationManagerDelegate* delegate) {
    runloop::assertMainThread("geo::LocationManager::setDelegate()");
    state->delegate = delegate;
}

LocationManagerDelegate* LocationManager::delegate() const {
    return state->delegate;
}

void LocationManager::setDesiredAccuracy(LocationAccuracy accuracy) {
    state->accuracy = accuracy;
}

LocationAccuracy LocationManager::desiredAccuracy() const {
    return state->accuracy;
}

void LocationManager::requestWhenInUseAuthorization() {
    runloop::assertMainThread("geo::LocationManager::requestWhenInUseAuthorization()");
    // Takes no State: permission belongs to the device and is shared by all managers.
    Device::shared().requestAuthorization();
}

AuthorizationStatus LocationManager::authorizationStatus() const {
    runloop::assertMainThread("geo::LocationManager::authorizationStatus()");
    return Device::shared().status();
}

void LocationManager::startUpdatingLocation() {
    runloop::assertMainThread("geo::LocationManager::startUpdatingLocation()");
    // The updating flag is not set here; the device receives the State and decides what starting
    // means.
    Device::shared().start(state);
}

void LocationManager::stopUpdatingLocation() {
    runloop::assertMainThread("geo::LocationManager::stopUpdatingLocation()");
    // Only the flag changes; the device is not called and stays attached.
    state->updating = false;
}

bool LocationManager::isUpdatingLocation() const {
    return state->updating;
}

bool LocationManager::locationServicesEnabled() {
    runloop::assertMainThread("geo::LocationManager::locationServicesEnabled()");
    return Device::shared().servicesEnabled();
}

} // namespace geo
