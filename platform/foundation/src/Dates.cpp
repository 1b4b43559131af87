/*
 * Formats and parses dates through ICU, building a new formatter for each call from the given
 * locale and time zone. Pattern functions share patternFormatter, styled ones share styledDate,
 * and day stamps reuse the pattern functions with a fixed locale. Formatters that cannot be built
 * throw IcuError, while text that does not parse gives nullopt.
 */
#include "foundation/Dates.hpp"

#include "IcuText.hpp"

#include <memory>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>

namespace foundation {
namespace {

// UDate is a double counting milliseconds since the Unix epoch, the same unit and origin as Date,
// so no scaling is needed.
UDate toUDate(Date date) {
    return static_cast<UDate>(date.time_since_epoch().count());
}

void useTimeZone(icu::DateFormat& formatter, const DeviceLocale& device) {
    // The formatter takes ownership of the new zone. ICU answers an unknown id with a zone that
    // behaves as GMT, not with null.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(fromUtf8(device.timeZone)));
}

std::string format(icu::DateFormat& formatter, Date date) {
    icu::UnicodeString text;
    formatter.format(toUDate(date), text);
    return toUtf8(text);
}

std::unique_ptr<icu::SimpleDateFormat> patternFormatter(std::string_view pattern, const DeviceLocale& device) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(fromUtf8(pattern),
                                                             icu::Locale(device.locale.c_str()), status);
    if (U_FAILURE(status)) {
        throw IcuError("date pattern", status);
    }
    useTimeZone(*formatter, device);
    return formatter;
}

constexpr std::string_view dayStampPattern = "yyyy-MM-dd";

// Replaces only the locale, so stamps ignore the device's calendar and digits but still name the
// day in its time zone.
DeviceLocale posixIn(const DeviceLocale& device) { return {.locale = "en_US_POSIX", .timeZone = device.timeZone}; }

std::string styledDate(Date date, icu::DateFormat::EStyle style, const char* what, const DeviceLocale& device) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateInstance(style, icu::Locale(device.locale.c_str())));
    if (!formatter) {
        // createDateInstance reports failure only as null, without a status, so a fixed code is
        // supplied for the error.
        throw IcuError(what, U_MISSING_RESOURCE_ERROR);
    }
    useTimeZone(*formatter, device);
    return format(*formatter, date);
}

} // namespace

Date now() {
    // Floor rounds toward the earlier millisecond, even for times before 1970.
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::string formatDate(Date date, std::string_view pattern, const DeviceLocale& device) {
    return format(*patternFormatter(pattern, device), date);
}

std::optional<Date> parseDate(std::string_view text, std::string_view pattern, const DeviceLocale& device) {
    auto formatter = patternFormatter(pattern, device);
    formatter->setLenient(false);
    const icu::UnicodeString input = fromUtf8(text);
    // ICU skips leading white space even when strict; the pattern would not have matched it.
    const icu::UnicodeString patternText = fromUtf8(pattern);
    if (!input.isEmpty() && u_isUWhiteSpace(input.char32At(0)) &&
        (patternText.isEmpty() || !u_isUWhiteSpace(patternText.char32At(0)))) {
        return std::nullopt;
    }
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(input, position);
    // A parse that stops early is not an ICU error, so the end position is checked too:
    // "2026-12-19x" under "yyyy-MM-dd" stops at 10 of 11 and is refused. Both numbers count UTF-16
    // units.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) {
        return std::nullopt;
    }
    return Date(std::chrono::milliseconds(static_cast<long long>(parsed)));
}

std::string dayStamp(Date date, const DeviceLocale& device) {
    return formatDate(date, dayStampPattern, posixIn(device));
}

std::optional<Date> parseDayStamp(std::string_view text, const DeviceLocale& device) {
    return parseDate(text, dayStampPattern, posixIn(device));
}

std::string longDate(Date date, const DeviceLocale& device) {
    return styledDate(date, icu::DateFormat::kLong, "long date style", device);
}

std::string mediumDate(Date date, const DeviceLocale& device) {
    return styledDate(date, icu::DateFormat::kMedium, "medium date style", device);
}

} // namespace foundation
