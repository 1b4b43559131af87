/*
 * Chooses the documents directory from environment variables and creates it with its parents, so
 * callers get a path that exists or an exception.
 */
#include "foundation/DocumentsDirectory.hpp"

#include <cstdlib>
#include <stdexcept>

namespace foundation {
namespace {

// An unset variable gives an empty path, so unset and empty are treated alike by both callers.
std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path dataHome() {
    // A relative XDG_DATA_HOME is invalid and ignored, as XDG prescribes.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg.is_absolute()) {
        return xdg;
    }
    auto home = environmentPath("HOME");
    if (!home.is_absolute()) {
        throw std::runtime_error("documents directory: neither XDG_DATA_HOME nor HOME is an absolute path");
    }
    return home / ".local" / "share";
}

} // namespace

std::filesystem::path documentsDirectory() {
    // The override may be relative; only the fallback insists on an absolute base.
    auto directory = environmentPath("NIMBORA_DOCUMENTS_DIR");
    if (directory.empty()) {
        directory = dataHome() / "nimbora" / "Documents";
    }
    std::filesystem::create_directories(directory);
    return directory;
}

} // namespace foundation
