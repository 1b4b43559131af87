/*
 * Serves the settings from one static object filled from the build constants on first use; readers
 * return references into it, so a later override shows through a held reference but not through a
 * copy.
 */
#include "settings/Settings.hpp"

#include "BuildSettings.hpp"

namespace settings {
namespace {

struct Values {
    std::string serviceHost = build::serviceHost;
    std::string historyBase = build::historyBase;
    std::string historyAppId = build::historyAppId;
    std::string extraCaFile = build::extraCaFile;
};

Values& values() {
    static Values v;
    return v;
}

} // namespace

const std::string& serviceHost() { return values().serviceHost; }
const std::string& historyBase() { return values().historyBase; }
const std::string& historyAppId() { return values().historyAppId; }
const std::string& extraCaFile() { return values().extraCaFile; }

void overrideForTests(const Overrides& overrides) {
    Values& v = values();
    // Only an unset member keeps the current value; one that holds an empty string still replaces
    // it.
    if (overrides.serviceHost) v.serviceHost = *overrides.serviceHost;
    if (overrides.historyBase) v.historyBase = *overrides.historyBase;
    if (overrides.historyAppId) v.historyAppId = *overrides.historyAppId;
    if (overrides.extraCaFile) v.extraCaFile = *overrides.extraCaFile;
}

} // namespace settings
