#pragma once

#include <string_view>

namespace foundation {

// Whether the whole UTF-8 text matches the ICU regular expression (a match of part of the text does
// not count). A pattern that does not compile matches nothing.
//
//   matches("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}", "ann@example.org") == true
bool matches(std::string_view pattern, std::string_view text);

} // namespace foundation
