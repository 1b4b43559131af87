#include "foundation/DataFiles.hpp"

#include <system_error>

namespace foundation {
namespace {

// The folder of installed data for the running program, or empty when it is not installed.
std::filesystem::path installedData() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.parent_path().filename() != "bin")
        return {};
    return program.parent_path().parent_path() / "share" / "nimbora";
}

} // namespace

std::filesystem::path dataPath(std::string_view name, const std::filesystem::path& buildDefault) {
    static const std::filesystem::path installed = installedData();
    if (!installed.empty()) {
        std::filesystem::path candidate = installed / name;
        std::error_code error;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return buildDefault;
}

} // namespace foundation
