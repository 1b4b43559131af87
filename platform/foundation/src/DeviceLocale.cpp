#include "foundation/DeviceLocale.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <unicode/timezone.h>

namespace foundation {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// POSIX names carry a code set and a modifier ("de_DE.UTF-8@euro") that ICU ids do not.
std::string localeFromEnvironment() {
    std::string_view name = environment("LC_ALL");
    if (name.empty()) {
        name = environment("LANG");
    }
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return "en_US_POSIX";
    }
    return std::string(name);
}

std::string timeZoneFromEnvironment() {
    std::string_view zone = environment("TZ");
    if (zone.starts_with(':')) {
        zone.remove_prefix(1);
    }
    if (!zone.empty()) {
        return std::string(zone);
    }
    // ICU detects the host's zone once, under its own lock; detecting it here on every call would
    // race with other threads doing the same (the detection is not thread-safe).
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    std::string text;
    host->getID(id).toUTF8String(text);
    return text;
}

} // namespace

DeviceLocale deviceLocale() {
    return {.locale = localeFromEnvironment(), .timeZone = timeZoneFromEnvironment()};
}

} // namespace foundation
