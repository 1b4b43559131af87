/*
 * Turns colour text into Rgba values, either from hexadecimal notation or from a fixed list of
 * names. Both functions return nothing for input they don't recognise, so the caller picks the
 * fallback.
 */
#include "ui/draw/Color.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace ui::draw {

std::optional<Rgba> parseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text.front() != '#')
        return std::nullopt;
    std::uint32_t value = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    // from_chars stops at the first character that isn't a hex digit, so end must reach last:
    // "#12g456" stops after two digits and is refused.
    auto [end, error] = std::from_chars(first, last, value, 16);
    if (error != std::errc{} || end != last)
        return std::nullopt;
    if (text.size() == 7)
        return Rgba::hex(value);
    // The last two digits are alpha: "#ff000080" gives colour 0xff0000 and alpha 128 / 255, about
    // 0.5.
    return Rgba::hex(value >> 8, (value & 0xff) / 255.0);
}

std::optional<Rgba> standardColor(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Rgba>, 10> table{{
        {"white", colors::white},
        {"black", colors::black},
        {"gray", colors::gray},
        {"blue", colors::blue},
        {"green", colors::green},
        {"yellow", colors::yellow},
        {"orange", colors::orange},
        {"red", colors::red},
        {"purple", colors::purple},
        {"clear", colors::clear},
    }};
    for (const auto& [word, color] : table)
        if (word == name)
            return color;
    return std::nullopt;
}

} // namespace ui::draw
