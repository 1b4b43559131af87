#include "ScreenFixture.hpp"

namespace nimbora::testing {
namespace {

std::unique_ptr<support::FixtureServer>& fixture() {
    static std::unique_ptr<support::FixtureServer> server;
    return server;
}

// Stops the server while the process is still whole, so no request of a test that is still in
// flight meets a half-destroyed server at exit.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { ScreenTest::stopServer(); }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

support::FixtureServer& ScreenTest::server() {
    if (!fixture()) {
        fixture() = std::make_unique<support::FixtureServer>();
        support::useFixtureForService(*fixture());
    }
    return *fixture();
}

void ScreenTest::stopServer() { fixture().reset(); }

} // namespace nimbora::testing
