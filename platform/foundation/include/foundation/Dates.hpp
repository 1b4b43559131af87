#pragma once

#include "foundation/DeviceLocale.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Dates written and read in a locale, its calendar and a time zone.
//
//   foundation::formatDate(foundation::now(), "yyyy-MM-dd")    // "2026-12-19"
//   foundation::formatDate(date, "EEE")                        // "Sat" in English
//   foundation::longDate(foundation::now())                    // "December 19, 2026" in en_US
//   foundation::mediumDate(foundation::now())                  // "Dec 19, 2026" in en_US
namespace foundation {

// A moment in time, independent of any calendar or zone.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

Date now();

// Formats with a fixed date pattern (ICU/LDML pattern letters).
std::string formatDate(Date date, std::string_view pattern, const DeviceLocale& device = deviceLocale());

// Reads text written with a fixed date pattern; the whole text must match it, strictly (no
// lenient field overflow such as month 13). Fields the pattern lacks are taken from the start of
// the day, so "yyyy-MM-dd" gives local midnight.
std::optional<Date> parseDate(std::string_view text, std::string_view pattern,
                              const DeviceLocale& device = deviceLocale());

// A day as "yyyy-MM-dd" in the Gregorian calendar with ASCII digits (the POSIX locale's), in the
// device's time zone: the form dates take in requests and stored rows, whatever calendar and digits
// the device shows them in. Parsing is as strict as parseDate and gives local midnight.
std::string dayStamp(Date date, const DeviceLocale& device = deviceLocale());
std::optional<Date> parseDayStamp(std::string_view text, const DeviceLocale& device = deviceLocale());

// The locale's long date style with no time, such as "December 19, 2026" or "19. Dezember 2026".
std::string longDate(Date date, const DeviceLocale& device = deviceLocale());

// The locale's medium date style with no time, such as "Mar 5, 2001" or "05.03.2001".
std::string mediumDate(Date date, const DeviceLocale& device = deviceLocale());

} // namespace foundation
