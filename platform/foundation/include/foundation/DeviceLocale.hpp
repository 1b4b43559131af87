#pragma once

#include <string>

namespace foundation {

// The locale and time zone that dates and numbers are written and read in.
struct DeviceLocale {
    std::string locale;   // ICU locale id such as "en_US" or "de_DE"; it also decides the calendar
    std::string timeZone; // IANA zone id such as "Europe/Berlin"
};

// The device's settings, read from the environment on every call so tests can change them:
// the locale from LC_ALL, else LANG ("de_DE.UTF-8" gives "de_DE"; unset, "C" or "POSIX" give
// "en_US_POSIX"); the time zone from TZ ("Europe/Berlin" or ":Europe/Berlin"), else the host's as
// ICU found it once, at its first use of the default zone (which honours TZ as it was then).
// Thread-safe.
DeviceLocale deviceLocale();

} // namespace foundation
