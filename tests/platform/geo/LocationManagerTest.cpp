/*
 * Drives location managers against a simulated device and checks the order of the callbacks they
 * make. The device holds the authorization, the current position and the permission prompt, shared
 * by all managers in the process, so each test starts by resetting it. Changing the device only
 * queues reports on the main queue; a recording delegate turns each one into a line of text, and
 * reading those lines first drains the queue. A test therefore changes the device, takes the
 * events and compares them with the exact list expected.
 */
#include "geo/LocationManager.hpp"

#include "MainLoop.hpp"
#include "geo/SimulatedDevice.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using geo::AuthorizationStatus;

// Cuts each number to six characters, sign and point included: 51.5 prints as "51.500000" and
// becomes "51.500", -0.12 becomes "-0.120" and 1 becomes "1.0000".
std::string text(const geo::Location& l) {
    return std::to_string(l.coordinate().latitude).substr(0, 6) + "," +
           std::to_string(l.coordinate().longitude).substr(0, 6);
}

// Records every callback as a line, and whether each ran on the main thread.
struct Recorder : geo::LocationManagerDelegate {
    // Registers itself at once, before the queue runs, so the manager's first status report is
    // caught too. Keeps a reference to the manager, which must not be used once the manager is
    // gone.
    explicit Recorder(geo::LocationManager& m) : manager(m) { manager.setDelegate(this); }

    void didChangeAuthorization(geo::LocationManager& m, AuthorizationStatus status) override {
        note(m, "status " + std::to_string(static_cast<int>(status)));
    }
    // One callback makes one line however many fixes it carries; an empty batch gives the bare
    // word "locations".
    void didUpdateLocations(geo::LocationManager& m, const std::vector<geo::Location>& locations) override {
        std::string line = "locations";
        for (const auto& l : locations)
            line += " " + text(l);
        received.insert(received.end(), locations.begin(), locations.end());
        note(m, line);
    }
    void didFailWithError(geo::LocationManager& m, const geo::Error& error) override {
        note(m, "error " + std::to_string(static_cast<int>(error.code())));
    }
    // Every callback ends here, so the thread and the identity of the calling manager are checked
    // for each event.
    void note(geo::LocationManager& m, std::string line) {
        EXPECT_TRUE(runloop::isMainThread());
        EXPECT_EQ(&m, &manager);
        events.push_back(std::move(line));
    }
    // The events so far, forgotten once read.
    std::vector<std::string> take() {
        // Reports wait on the main queue until it is run, so without this the list would miss what
        // the test has just caused.
        drainMain();
        return std::exchange(events, {});
    }

    geo::LocationManager& manager;
    std::vector<std::string> events;
    // Gathers the fixes of all batches and is not cleared by take(), so indexes count from the
    // first fix of the test.
    std::vector<geo::Location> received;
};

using Events = std::vector<std::string>;

class LocationManagerTest : public ::testing::Test {
protected:
    // The simulated device outlives a single test, so its state is put back here. The drain comes
    // last, to run jobs still queued before a new recorder could see them.
    void SetUp() override {
        runloop::main().bindToCurrentThread();
        ::unsetenv("NIMBORA_DEVICE_LOCATION");
        ::unsetenv("NIMBORA_DEVICE_LOCATION_AUTH");
        geo::device::resetForTests();
        drainMain();
    }
};

TEST_F(LocationManagerTest, EveryStatusReachesTheDelegateAsAJobOfItsOwn) {
    geo::LocationManager manager;
    Recorder recorder(manager);
    EXPECT_TRUE(recorder.events.empty()) << "nothing is reported inside the constructor";
    EXPECT_EQ(recorder.take(), Events{"status 0"});
    EXPECT_EQ(manager.authorizationStatus(), AuthorizationStatus::notDetermined);
    EXPECT_EQ(manager.desiredAccuracy(), geo::accuracyBest);

    // The loop ends on authorizedWhenInUse on purpose: setting that status once more after it is
    // the unchanged case.
    for (auto status : {AuthorizationStatus::restricted, AuthorizationStatus::denied,
                        AuthorizationStatus::authorizedAlways, AuthorizationStatus::authorizedWhenInUse}) {
        geo::device::setAuthorization(status);
        // The status has been set but the delegate hears of it only when the main queue runs.
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_EQ(recorder.take(), Events{"status " + std::to_string(static_cast<int>(status))});
        EXPECT_EQ(manager.authorizationStatus(), status);
    }
    geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
    EXPECT_EQ(recorder.take(), Events{}) << "an unchanged status is not reported again";
}

TEST_F(LocationManagerTest, UpdatesRunFromStartToStop) {
    geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
    // Delivered before any manager exists, so it reaches nobody yet but becomes the device's
    // current position, which a later start reports.
    geo::device::deliver({geo::Location{51.5, -0.12}});
    geo::LocationManager manager;
    Recorder recorder(manager);
    EXPECT_EQ(recorder.take(), Events{"status 4"});

    manager.startUpdatingLocation();
    // Starting twice is the same as starting once; a second start that counted would show as a
    // second line below.
    manager.startUpdatingLocation();
    EXPECT_TRUE(manager.isUpdatingLocation());
    EXPECT_EQ(recorder.take(), Events{"locations 51.500,-0.120"}) << "the current position, once";

    const geo::Location a{1, 2}, b{3, 4}, c{5, 6};
    // Each delivery stays one callback: three fixes arrive together, and the empty one still gives
    // a callback of its own.
    geo::device::deliver({a, b, c});
    geo::device::deliver({});
    EXPECT_EQ(recorder.take(), (Events{"locations 1.0000,2.0000 3.0000,4.0000 5.0000,6.0000", "locations"}));
    // Index 0 holds the position reported at the start, so the batch begins at 1.
    EXPECT_EQ(recorder.received[1], a) << "the delivered fixes themselves, oldest first";
    // The last fix of a batch becomes the current position, and the empty delivery after it leaves
    // that as it was.
    EXPECT_EQ(geo::device::currentLocation(), c);

    geo::device::fail(geo::Error(geo::ErrorCode::locationUnknown));
    // A failure does not end the updates: the manager has to be stopped explicitly below.
    EXPECT_EQ(recorder.take(), Events{"error 0"});

    manager.stopUpdatingLocation();
    // A stopped manager hears nothing, yet the device still moves to 7,8. The restart below
    // reports that position, while the failure is not repeated.
    geo::device::deliver({geo::Location{7, 8}});
    geo::device::fail(geo::Error(geo::ErrorCode::locationUnknown));
    EXPECT_EQ(recorder.take(), Events{});

    manager.startUpdatingLocation();
    EXPECT_EQ(recorder.take(), Events{"locations 7.0000,8.0000"});
}

// Equality of locations covers more than the coordinate: two starts at the same place give fixes
// with equal coordinates that compare unequal, while a copy equals its source. Code that looks for
// changes by comparing fixes thus sees each start.
TEST_F(LocationManagerTest, EachStartGivesAFreshFixThatCountsAsAChange) {
    geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
    geo::device::deliver({geo::Location{51.5, -0.12}});
    geo::LocationManager manager;
    Recorder recorder(manager);
    manager.startUpdatingLocation();
    recorder.take();
    manager.stopUpdatingLocation();
    manager.startUpdatingLocation();
    recorder.take();
    ASSERT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[0].coordinate(), recorder.received[1].coordinate());
    EXPECT_FALSE(recorder.received[0] == recorder.received[1]);
    const geo::Location copy = recorder.received[0];
    EXPECT_EQ(copy, recorder.received[0]);
}

// A start made before the user has decided is remembered. Once permission comes, the status is
// reported first and then only the latest position: 11,21, not the 10,20 that it replaced.
TEST_F(LocationManagerTest, UpdatesStartedBeforeTheAnswerBeginWithIt) {
    geo::device::deliver({geo::Location{10, 20}});
    geo::LocationManager manager;
    Recorder recorder(manager);
    manager.startUpdatingLocation();
    geo::device::deliver({geo::Location{11, 21}});
    EXPECT_EQ(recorder.take(), Events{"status 0"}) << "nothing while not determined";

    geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
    EXPECT_EQ(recorder.take(), (Events{"status 4", "locations 11.000,21.000"}));

    geo::device::setAuthorization(AuthorizationStatus::denied);
    geo::device::deliver({geo::Location{12, 22}});
    EXPECT_EQ(recorder.take(), Events{"status 2"}) << "no positions once denied";
}

// Denied and restricted both refuse the start with error code 1, and the status report queued
// earlier still comes first.
TEST_F(LocationManagerTest, StartingWhileRefusedReportsDenied) {
    for (auto status : {AuthorizationStatus::denied, AuthorizationStatus::restricted}) {
        geo::device::setAuthorization(status);
        geo::LocationManager manager;
        Recorder recorder(manager);
        manager.startUpdatingLocation();
        EXPECT_EQ(recorder.take(), (Events{"status " + std::to_string(int(status)), "error 1"}));
    }
}

// The switch overlays the authorization instead of replacing it. While services are off the
// manager reads as denied; back on, it returns to status 4 and the updates resume without a new
// start, beginning with the position delivered in between.
TEST_F(LocationManagerTest, SwitchingServicesOffCountsAsDenied) {
    geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
    geo::LocationManager manager;
    Recorder recorder(manager);
    manager.startUpdatingLocation();
    recorder.take();

    geo::device::setLocationServicesEnabled(false);
    EXPECT_FALSE(geo::LocationManager::locationServicesEnabled());
    EXPECT_EQ(manager.authorizationStatus(), AuthorizationStatus::denied);
    geo::device::deliver({geo::Location{1, 1}});
    EXPECT_EQ(recorder.take(), Events{"status 2"});

    geo::device::setLocationServicesEnabled(true);
    EXPECT_TRUE(geo::LocationManager::locationServicesEnabled());
    EXPECT_EQ(recorder.take(), (Events{"status 4", "locations 1.0000,1.0000"}));
}

TEST_F(LocationManagerTest, TheUserIsAskedOncePerProcess) {
    std::vector<geo::device::PromptAnswer> prompts;
    // Keeps the answer callback instead of calling it, so the test decides when, from which thread
    // and how often the prompt is answered.
    geo::device::setPromptPresenter([&](geo::device::PromptAnswer answer) { prompts.push_back(answer); });
    geo::LocationManager first, second;
    Recorder a(first), b(second);
    first.requestWhenInUseAuthorization();
    second.requestWhenInUseAuthorization();
    EXPECT_TRUE(prompts.empty()) << "the prompt is shown from a job of its own";
    drainMain();
    // Two managers asked, yet one prompt serves both; its answer then reaches each of them.
    ASSERT_EQ(prompts.size(), 1u);

    // The window answers from wherever its prompt runs.
    std::thread([answer = prompts[0]] { answer(true); }).join();
    // This take drains the queue for both recorders. The join before it makes sure the answer has
    // been given by then.
    EXPECT_EQ(a.take(), (Events{"status 0", "status 4"}));
    EXPECT_EQ(b.take(), (Events{"status 0", "status 4"}));

    prompts[0](false); // a second answer to the same prompt changes nothing
    // Even with the status back at undetermined, a new request shows no prompt: that the user was
    // asked is remembered apart from the answer.
    geo::device::setAuthorization(AuthorizationStatus::notDetermined);
    geo::LocationManager third;
    third.requestWhenInUseAuthorization();
    drainMain();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(third.authorizationStatus(), AuthorizationStatus::notDetermined);
}

// A request made before there is anyone to show the prompt is held, not lost or refused. Setting
// the presenter releases it, once.
TEST_F(LocationManagerTest, ARequestWaitsForAPresenter) {
    geo::LocationManager manager;
    Recorder recorder(manager);
    manager.requestWhenInUseAuthorization();
    EXPECT_EQ(recorder.take(), Events{"status 0"});

    int asked = 0;
    geo::device::setPromptPresenter([&](geo::device::PromptAnswer answer) {
        ++asked;
        // Answers from inside the presenter call, so the device must cope with a reply before that
        // call returns.
        answer(false);
    });
    EXPECT_EQ(recorder.take(), Events{"status 2"});
    EXPECT_EQ(asked, 1);
}

TEST_F(LocationManagerTest, ReportsForAManagerThatIsGoneAreDropped) {
    geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
    auto manager = std::make_unique<geo::LocationManager>();
    auto recorder = std::make_unique<Recorder>(*manager);
    manager->startUpdatingLocation();
    // Leaves reports queued for a manager that is destroyed before the queue runs.
    geo::device::deliver({geo::Location{1, 1}});
    manager.reset();
    recorder.reset(); // a delegate that outlives its manager is not required
    drainMain();      // under the sanitizers a late report would be a use after free
    // A new delivery must not reach the destroyed manager either, so its destruction has to take
    // it off the device's list as well as void the queued reports.
    geo::device::deliver({geo::Location{2, 2}});
    drainMain();
}

} // namespace
