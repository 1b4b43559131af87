#pragma once

#include "PositionReplay.hpp"
#include "geo/LocationManager.hpp"
#include "geo/SimulatedDevice.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace geo {

struct LocationManager::State {
    explicit State(LocationManager& manager) : owner(&manager) {}

    LocationManager* owner;
    LocationManagerDelegate* delegate = nullptr;
    LocationAccuracy accuracy = accuracyBest;
    bool updating = false;
};

// The simulated device: authorisation, services switch, position, and the managers that listen.
// Main thread only; every report to a delegate is a main-queue job of its own.
class Device {
public:
    using ManagerState = LocationManager::State;

    static Device& shared();

    void attach(const std::shared_ptr<ManagerState>& manager);
    void requestAuthorization();
    void start(const std::shared_ptr<ManagerState>& manager);
    AuthorizationStatus status() const { return servicesOn ? answer : AuthorizationStatus::denied; }
    bool servicesEnabled() const { return servicesOn; }

    void setPresenter(device::PromptPresenter presenter);
    void setAuthorization(AuthorizationStatus newStatus);
    void setServicesEnabled(bool enabled);
    void deliver(const std::vector<Location>& locations);
    void fail(const Error& error);
    const std::optional<Location>& position() const { return current; }
    void reset();

private:
    Device();
    void applySettings();
    // Runs `change`, then tells every manager about a new effective status.
    void changeStatus(const std::function<void()>& change);
    void askPresenter();
    void reportCurrentPosition(const std::shared_ptr<ManagerState>& manager);
    std::vector<std::shared_ptr<ManagerState>> liveManagers();

    AuthorizationStatus answer = AuthorizationStatus::notDetermined;
    bool servicesOn = true;
    bool requestWaiting = false;
    bool promptAsked = false;
    device::PromptPresenter presenter;
    std::optional<Location> current;
    std::vector<std::weak_ptr<ManagerState>> managers;
    std::unique_ptr<PositionReplay> replay;
    // Prompt answers and replayed positions from before a reset are dropped.
    std::uint64_t generation = 0;
};

} // namespace geo
