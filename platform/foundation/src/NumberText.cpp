/*
 * Converts doubles to text and back independently of the process locale. Writing takes the
 * shortest digits that read back to the same value, then lays them out in decimal or exponent form
 * depending on the exponent. Reading accepts a text only when the number fills it from first to
 * last character.
 */
#include "foundation/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace foundation {
namespace {

constexpr int smallestDecimalExponent = -4; // 1e-4 still prints as 0.0001
constexpr int largestDecimalExponent = 15;  // 1e16 switches to exponent form

// Shortest round-trip digits and decimal exponent of a finite, non-zero magnitude:
// value == 0.d1d2d3... x 10^(exponent + 1).
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Splits the scientific form: 1234.5 prints as "1.2345e+03", which gives digits "12345" and
// exponent 3.
Digits shortestDigits(double magnitude) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    Digits out;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            out.digits.push_back(c);
        }
    }
    // from_chars accepts a minus but no plus sign, so the plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), out.exponent);
    return out;
}

// Places the point by exponent, always leaving a digit on each side: "5" with -3 gives 0.005, "1"
// with 2 gives 100.0, "125" with 1 gives 12.5.
std::string decimalForm(const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const int integerDigits = d.exponent + 1;
    if (count <= integerDigits) {
        return d.digits + std::string(static_cast<std::size_t>(integerDigits - count), '0') + ".0";
    }
    return d.digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
           d.digits.substr(static_cast<std::size_t>(integerDigits));
}

// Pads the exponent to two digits: 1.5e-7 becomes "1.5e-07".
std::string exponentForm(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

locale_t posixLocale() {
    // Made once on first use and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

std::string numberText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    // Zero has no leading digit to scale by; the sign is kept, so negative zero prints as "-0.0".
    if (value == 0) {
        return sign + "0.0";
    }
    const Digits d = shortestDigits(std::fabs(value));
    const bool decimal = d.exponent >= smallestDecimalExponent && d.exponent <= largestDecimalExponent;
    return sign + (decimal ? decimalForm(d) : exponentForm(d));
}

std::optional<double> readNumber(std::string_view text) {
    // strtod_l with the C locale reads exactly the POSIX syntax, including overflow to infinity,
    // which std::from_chars reports only as an error. It skips leading blanks, which do not count.
    if (text.empty() || std::string_view(" \t\n\v\f\r").find(text.front()) != std::string_view::npos) {
        return std::nullopt;
    }
    // strtod_l needs a terminated string, which a view does not promise. A NUL inside the text
    // ends parsing early and so fails the check below.
    const std::string copy(text);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, posixLocale());
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace foundation
