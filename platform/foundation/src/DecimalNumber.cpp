/*
 * Reads a number written in the device locale's decimal style with ICU and gives a value only when
 * the entire text was consumed.
 */
#include "foundation/DecimalNumber.hpp"

#include "IcuText.hpp"

#include <memory>
#include <unicode/numfmt.h>

namespace foundation {

std::optional<double> parseDecimal(std::string_view text, const DeviceLocale& device) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(icu::Locale(device.locale.c_str()), UNUM_DECIMAL, status));
    if (U_FAILURE(status)) {
        throw IcuError("decimal number format", status);
    }
    const icu::UnicodeString input = fromUtf8(text);
    icu::Formattable number;
    icu::ParsePosition position(0);
    formatter->parse(input, number, position);
    // Parsing stops at the first character that does not fit, so "12abc" ends at index 2 of 5 and
    // is refused, not read as 12.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty()) {
        return std::nullopt;
    }
    const double value = number.getDouble(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return value;
}

} // namespace foundation
