#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A set of ASCII characters that percent-encoding leaves as they are.
//
//   auto formValue = AllowedCharacters::urlQuery().removing("&=+");
class AllowedCharacters {
public:
    // Letters, digits and what a URL query may hold unescaped: -._~ !$&'()*+,;= :@/?
    static AllowedCharacters urlQuery();

    explicit AllowedCharacters(std::string_view characters);
    AllowedCharacters removing(std::string_view characters) const;
    bool contains(unsigned char c) const;

private:
    std::bitset<128> ascii;
};

// Keeps the allowed characters and writes every other byte of the UTF-8 text as %XX with upper-case
// hexadecimal digits. Text that is not valid UTF-8 gives nullopt.
std::optional<std::string> percentEncode(std::string_view text, const AllowedCharacters& allowed);

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

} // namespace foundation
