/*
 * Holds the state of the simulated device and turns changes to it into reports for the attached
 * managers. Input comes from the environment settings, direct calls and the prompt's answer; it
 * alters the state at once, while delegates hear of it in later main-queue jobs. Managers are held
 * weakly, so attaching one does not keep it alive. Replayed positions and prompt answers carry the
 * generation they were made under, and a reset raises that number so that late ones are ignored.
 */
#include "Device.hpp"

#include "DeviceSettings.hpp"
#include "runloop/Queues.hpp"

#include <algorithm>
#include <atomic>

namespace geo {
namespace {

using ManagerState = LocationManager::State;
using Call = std::function<void(LocationManagerDelegate&, LocationManager&)>;

bool authorized(AuthorizationStatus s) {
    return s == AuthorizationStatus::authorizedAlways || s == AuthorizationStatus::authorizedWhenInUse;
}

bool refused(AuthorizationStatus s) {
    return s == AuthorizationStatus::denied || s == AuthorizationStatus::restricted;
}

// Reports are queued, never made inside the call that caused them, and dropped when the manager
// is gone by then (or, for positions and failures, no longer updating).
void report(const std::shared_ptr<ManagerState>& manager, Call call, bool onlyWhileUpdating) {
    runloop::main().post([weak = std::weak_ptr(manager), call = std::move(call), onlyWhileUpdating] {
        // Delegate and updating flag are read when the job runs, so a delegate set in the meantime
        // receives reports queued before it.
        const auto state = weak.lock();
        if (!state || !state->delegate || (onlyWhileUpdating && !state->updating))
            return;
        call(*state->delegate, *state->owner);
    });
}

void reportStatus(const std::shared_ptr<ManagerState>& manager, AuthorizationStatus status) {
    report(
        manager, [status](auto& delegate, auto& owner) { delegate.didChangeAuthorization(owner, status); },
        false);
}

void reportLocations(const std::shared_ptr<ManagerState>& manager, std::vector<Location> locations) {
    report(
        manager,
        [locations = std::move(locations)](auto& delegate, auto& owner) {
            delegate.didUpdateLocations(owner, locations);
        },
        true);
}

void reportFailure(const std::shared_ptr<ManagerState>& manager, Error error) {
    report(
        manager, [error](auto& delegate, auto& owner) { delegate.didFailWithError(owner, error); }, true);
}

} // namespace

Device& Device::shared() {
    // Never destroyed: queued jobs and the replay thread may still reach it while statics go.
    static Device* const instance = new Device;
    return *instance;
}

Device::Device() {
    applySettings();
}

void Device::applySettings() {
    DeviceSettings settings = readDeviceSettings();
    if (settings.answer)
        answer = *settings.answer;
    if (settings.positions.empty())
        return;
    // The first position counts as the current one immediately; only the remaining ones are
    // replayed, so a single position starts no replay.
    current.emplace(settings.positions.front());
    settings.positions.erase(settings.positions.begin());
    if (settings.positions.empty())
        return;
    replay =
        std::make_unique<PositionReplay>(std::move(settings.positions), [gen = generation](Coordinate c) {
            // State is touched only from the main queue, so the replay hands over just the
            // coordinate, and the generation is compared there.
            runloop::main().post([gen, c] {
                Device& device = shared();
                if (device.generation == gen)
                    device.deliver({Location(c)});
            });
        });
}

void Device::reset() {
    replay.reset();
    // Must come before applySettings, whose new replay captures the number; positions queued by
    // the old replay then no longer match.
    ++generation;
    answer = AuthorizationStatus::notDetermined;
    servicesOn = true;
    requestWaiting = false;
    promptAsked = false;
    presenter = nullptr;
    current.reset();
    applySettings();
}

// Prunes expired entries, then returns owning pointers so that no manager can vanish while a
// caller loops over them.
std::vector<std::shared_ptr<ManagerState>> Device::liveManagers() {
    std::erase_if(managers, [](const std::weak_ptr<ManagerState>& weak) { return weak.expired(); });
    std::vector<std::shared_ptr<ManagerState>> live;
    for (const auto& weak : managers)
        if (auto manager = weak.lock())
            live.push_back(std::move(manager));
    return live;
}

void Device::attach(const std::shared_ptr<ManagerState>& manager) {
    managers.push_back(manager);
    reportStatus(manager, status());
}

void Device::requestAuthorization() {
    if (answer != AuthorizationStatus::notDetermined || !servicesOn || promptAsked)
        return;
    // Remembered even without a presenter, so that setPresenter can ask later.
    requestWaiting = true;
    if (presenter)
        askPresenter();
}

void Device::setPresenter(device::PromptPresenter newPresenter) {
    presenter = std::move(newPresenter);
    if (presenter && requestWaiting && !promptAsked)
        askPresenter();
}

void Device::askPresenter() {
    promptAsked = true;
    requestWaiting = false;
    // The prompt is shown from a job of its own, not from inside the request (often a constructor).
    runloop::main().post([gen = generation, show = presenter] {
        auto answered = std::make_shared<std::atomic<bool>>(false);
        show([gen, answered](bool allowed) {
            // The answer may come from any thread and more than once; the atomic exchange lets
            // just the first through.
            if (answered->exchange(true))
                return; // one prompt, one answer
            runloop::main().post([gen, allowed] {
                Device& device = shared();
                // A status set by other means while the prompt was open wins over the prompt's
                // answer.
                if (device.generation == gen && device.answer == AuthorizationStatus::notDetermined)
                    device.setAuthorization(allowed ? AuthorizationStatus::authorizedWhenInUse
                                                    : AuthorizationStatus::denied);
            });
        });
    });
}

// Compares the effective status around the change, so setting the same answer twice reports
// nothing.
void Device::changeStatus(const std::function<void()>& change) {
    const AuthorizationStatus before = status();
    change();
    const AuthorizationStatus after = status();
    if (before == after)
        return;
    for (const auto& manager : liveManagers()) {
        reportStatus(manager, after);
        // A manager started before authorisation has had no position yet and gets its first one
        // here, queued after the status report.
        if (!authorized(before) && authorized(after) && manager->updating)
            reportCurrentPosition(manager);
    }
}

void Device::setAuthorization(AuthorizationStatus newStatus) {
    changeStatus([&] { answer = newStatus; });
}

void Device::setServicesEnabled(bool enabled) {
    changeStatus([&] { servicesOn = enabled; });
}

void Device::start(const std::shared_ptr<ManagerState>& manager) {
    if (manager->updating)
        return;
    manager->updating = true;
    // While the status is undetermined neither branch applies: the manager is only marked as
    // updating, and changeStatus reports to it once the user has answered.
    if (refused(status()))
        reportFailure(manager, Error(ErrorCode::denied));
    else if (authorized(status()))
        reportCurrentPosition(manager);
}

// Building a new Location gives the fix an identity of its own, so watchers see a change even at
// an unchanged place. Without a position nothing is reported.
void Device::reportCurrentPosition(const std::shared_ptr<ManagerState>& manager) {
    // A fresh fix of where the device is now.
    if (current)
        reportLocations(manager, {Location(current->coordinate())});
}

void Device::deliver(const std::vector<Location>& locations) {
    // Stored before the authorisation check, so a position delivered while access is refused is
    // the one reported once it is granted.
    if (!locations.empty())
        current = locations.back();
    if (!authorized(status()))
        return;
    for (const auto& manager : liveManagers())
        if (manager->updating)
            reportLocations(manager, locations);
}

// Unlike deliver, this does not depend on authorisation; updating managers hear of the failure
// whatever the status.
void Device::fail(const Error& error) {
    for (const auto& manager : liveManagers())
        if (manager->updating)
            reportFailure(manager, error);
}

} // namespace geo
