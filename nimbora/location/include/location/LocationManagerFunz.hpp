#pragma once

#include "location/ReadingsLocationProvider.hpp"

namespace nimbora {

// The provider of the weather card and the map readings sheet: publishes the position and the
// authorisation, and writes every position, refusal and failure to the console.
class LocationManagerFunz : public ReadingsLocationProvider {
public:
    LocationManagerFunz() = default;

protected:
    void authorizationRefused() override;
    void positionPublished(const geo::Location& location) override;
    void failed(const geo::Error& error) override;
};

// The provider of the health-tips screen; it behaves exactly like LocationManagerFunz.
class LocationManagerFun : public LocationManagerFunz {
public:
    LocationManagerFun() = default;
};

} // namespace nimbora
