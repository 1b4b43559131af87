#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace foundation {

struct HexScan {
    std::uint64_t value = 0; // UINT64_MAX when the digits overflow
    bool found = false;      // whether any hexadecimal digit was read
    std::size_t end = 0;     // byte offset after the last digit read; the start offset when none
};

// Reads an unsigned 64-bit hexadecimal number from the UTF-8 text, starting at byte offset `from`:
// skips white space and newlines, then an optional 0x or 0X, then reads as many hexadecimal digits
// as there are. Whatever follows the digits is left unread.
//
//   scanHex("#B0BEC5", 1).value == 0xB0BEC5
HexScan scanHex(std::string_view text, std::size_t from = 0);

} // namespace foundation
