/*
 * Decides which CA certificates transfers use. Without an extra file the store stays empty and
 * libcurl's defaults apply. Otherwise the result is the extra file beside the system directory,
 * one bundle of both files' text, or a problem that ends https transfers before they start.
 */
#include "TrustStore.hpp"

#include "Curl.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace net::detail {
namespace {

bool readFile(const std::string& path, std::string& contents) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    contents = text.str();
    return true;
}

// libcurl's built-in CA file and directory (either may be unset).
std::pair<std::string, std::string> systemLocations() {
    CURL* easy = libcurl().easy_init();
    char* file = nullptr;
    char* directory = nullptr;
    libcurl().easy_getinfo(easy, CURLINFO_CAINFO, &file);
    libcurl().easy_getinfo(easy, CURLINFO_CAPATH, &directory);
    // The strings are copied before the handle they came from goes.
    std::pair<std::string, std::string> result{file ? file : "", directory ? directory : ""};
    libcurl().easy_cleanup(easy);
    return result;
}

} // namespace

TrustStore TrustStore::make(const std::string& extraCaFile) {
    TrustStore store;
    if (extraCaFile.empty()) return store;
    std::string extra;
    if (!readFile(extraCaFile, extra)) {
        store.problem = "cannot read the extra CA file " + extraCaFile;
        return store;
    }
    auto [systemFile, systemDirectory] = systemLocations();
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a directory that cannot be
    // examined falls through to the bundle.
    if (!systemDirectory.empty() && std::filesystem::is_directory(systemDirectory, error)) {
        store.caFile = extraCaFile;
        store.caPath = systemDirectory;
        return store;
    }
    std::string system;
    // A machine without a system bundle still trusts the extra CAs.
    if (!systemFile.empty()) readFile(systemFile, system);
    // The line breaks keep the last line of one PEM file from joining the first line of the next
    // when a file does not end in one.
    store.bundle = system + "\n" + extra + "\n";
    return store;
}

} // namespace net::detail
