// Renders every screen of the app headless into PNG files, against a fixture web service of its own.
//
//   nimbora_previews DIR      writes DIR/<screen>-<state>.png at 2x and prints each path
#include "PreviewHost.hpp"
#include "Replies.hpp"
#include "Tour.hpp"
#include "app/NimboraApp.hpp"
#include "geo/SimulatedDevice.hpp"
#include "settings/Settings.hpp"
#include "support/FixtureServer.hpp"
#include "ui/map/MapView.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// The logged-in user is kept here for the run only.
std::filesystem::path makeDocumentsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-previews-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("previews: cannot make a documents folder in " +
                                 std::filesystem::temp_directory_path().string());
    setenv("NIMBORA_DOCUMENTS_DIR", pattern.c_str(), 1);
    return pattern;
}

void render(const std::filesystem::path& folder) {
    support::FixtureServer server;
    support::useFixtureForService(server);
    settings::overrideForTests({.historyAppId = std::string("0123456789abcdef0123456789abcdef")});
    nimbora::previews::scriptReplies(server);
    geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
    ui::map::install();
    nimbora::previews::PreviewHost app(nimbora::NimboraApp::makeRootView(), folder);
    nimbora::previews::tour(app);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nimbora_previews DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::path documents;
    int status = 0;
    try {
        std::filesystem::create_directories(folder);
        documents = makeDocumentsFolder();
        render(folder);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        status = 1;
    }
    if (!documents.empty())
        std::filesystem::remove_all(documents);
    return status;
}
