#pragma once

#include "geo/Error.hpp"
#include "geo/Location.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace geo {

// Whether the app may use the device's position, numbered as the phone numbers it.
enum class AuthorizationStatus : std::int32_t {
    notDetermined = 0, // the user has not answered the prompt yet
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

// Accuracies in metres; negative values are the service's named levels.
using LocationAccuracy = double;
inline constexpr LocationAccuracy accuracyBest = -1.0;

class LocationManager;

// Receives a manager's reports. Every callback runs on the main thread, as a main-queue job of its
// own, never inside the call that caused it.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // Once soon after the manager is made, then on every change.
    virtual void didChangeAuthorization(LocationManager& manager, AuthorizationStatus status) = 0;
    // Positions oldest first; the last is the newest.
    virtual void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) = 0;
    virtual void didFailWithError(LocationManager& manager, const Error& error) = 0;
};

// The app's handle on the device's location service (one simulated device per process, see
// geo/SimulatedDevice.hpp). Main thread only.
//
//   geo::LocationManager manager;
//   manager.setDelegate(this);
//   manager.requestWhenInUseAuthorization();
//   manager.startUpdatingLocation(); // positions arrive once authorised
class LocationManager {
public:
    LocationManager();
    ~LocationManager(); // reports still queued for it are dropped
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    // Not owned; it must outlive the manager or be replaced first. May be null.
    void setDelegate(LocationManagerDelegate* delegate);
    LocationManagerDelegate* delegate() const;

    // Kept for the owner; the simulated device reports the same fixes at any accuracy.
    void setDesiredAccuracy(LocationAccuracy accuracy);
    LocationAccuracy desiredAccuracy() const; // accuracyBest unless set

    // Asks the user once per process, while the answer is not determined; otherwise does nothing.
    void requestWhenInUseAuthorization();
    AuthorizationStatus authorizationStatus() const;

    // Reports the current position, then every new one, while authorised; while denied or
    // restricted it reports ErrorCode::denied instead. Starting twice is starting once.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const;

    // Whether location services are on for the whole device.
    static bool locationServicesEnabled();

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace geo
