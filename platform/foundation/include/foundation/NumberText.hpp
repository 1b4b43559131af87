#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The shortest text that reads back to the same double, in the app's quoted form: decimal with at
// least one fraction digit for magnitudes in [1e-4, 1e16), otherwise a mantissa and an exponent of
// at least two digits.
//
//   numberText(37) == "37.0"; numberText(0.00001) == "1e-05"; numberText(1e16) == "1e+16"
//   numberText(-0.0) == "-0.0"; infinities are "inf" and "-inf", every NaN is "nan".
std::string numberText(double value);

// Reads a whole text as a floating-point number in the POSIX locale's syntax, whatever the
// process locale: an optional sign, then decimal digits with an optional point and exponent
// ("0.17", "-3", "1e2", ".5"), a hexadecimal form ("0x1p3", "0X1.8"), or inf, infinity or nan in
// any case. Blanks before or after, the empty text and anything else give nullopt. Values beyond
// the double range read as infinity, values below it as zero or a subnormal.
std::optional<double> readNumber(std::string_view text);

} // namespace foundation
