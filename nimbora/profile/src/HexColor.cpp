/*
 * Skips one whole UTF-8 character, scans the hexadecimal number after it and scales its three
 * lowest bytes to components from 0 to 1.
 */
#include "profile/HexColor.hpp"

#include "foundation/HexScanner.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace nimbora {
namespace {

// Bytes taken by the UTF-8 character that `lead` starts.
std::size_t characterLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

} // namespace

ui::Color hexColor(std::string_view text) {
    const std::size_t start = text.empty() ? 0 : std::min(text.size(), characterLength(text.front()));
    const std::uint64_t number = foundation::scanHex(text, start).value;
    // For "#B0BEC5" the number is 0xB0BEC5; a shift of 16 leaves 0xB0, which is 176, so red is 176
    // / 255, about 0.69.
    auto component = [number](int shift) { return double((number >> shift) & 0xFF) / 255.0; };
    return ui::Color::rgb(component(16), component(8), component(0));
}

} // namespace nimbora
