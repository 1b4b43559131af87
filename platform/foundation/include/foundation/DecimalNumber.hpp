#pragma once

#include "foundation/DeviceLocale.hpp"

#include <optional>
#include <string_view>

namespace foundation {

// Reads the whole text with the locale's decimal number format, as a person would type it there:
// "1,5" is 1.5 in de_DE, "1,234.5" is 1234.5 in en_US. Text the format does not read to its end,
// such as "abc", "" or "12 ", gives nullopt.
std::optional<double> parseDecimal(std::string_view text, const DeviceLocale& device = deviceLocale());

} // namespace foundation
