/*
 * Overrides the settings with the fixture's address and CA; the service host carries no scheme,
 * the history base does.
 */
#include "support/FixtureServer.hpp"

#include "settings/Settings.hpp"

namespace support {

void useFixtureForService(const FixtureServer& server) {
    settings::overrideForTests({
        .serviceHost = server.hostAndPort(),
        .historyBase = server.origin(),
        .extraCaFile = testCaFile(),
    });
}

} // namespace support
