#include "ui/draw/Symbols.hpp"

#include <array>
#include <utility>

namespace ui::draw {
namespace {

// Platform symbol names and the icon-font glyphs of the same meaning (the font's code points).
constexpr std::array<std::pair<std::string_view, char32_t>, 18> symbolTable{{
    {"house.fill", 0xE88A},                     // home
    {"line.horizontal.3", 0xE5D2},              // menu
    {"person.crop.circle.fill", 0xE853},        // account_circle
    {"location.fill", 0xE569},                  // near_me
    {"thermometer", 0xF076},                    // thermostat
    {"wind", 0xEFD8},                           // air
    {"sun.max", 0xE430},                        // wb_sunny
    {"leaf.fill", 0xEA35},                      // eco
    {"humidity", 0xE798},                       // water_drop
    {"scalemass", 0xEB5F},                      // scale
    {"bell.fill", 0xE7F4},                      // notifications
    {"heart.text.square.fill", 0xE1D5},         // health_and_safety
    {"mappin.and.ellipse.circle.fill", 0xE55E}, // pin_drop
    {"checkmark.circle.fill", 0xE86C},          // check_circle
    {"largecircle.fill.circle", 0xE837},        // radio_button_checked
    {"circle", 0xE836},                         // radio_button_unchecked
    {"chevron.left", 0xE5CB},                   // chevron_left: the navigation bar's back button
    {"mappin", 0xE55F},                         // place: pins on the map
}};

} // namespace

std::optional<char32_t> symbolCodepoint(std::string_view name) {
    for (const auto& [symbol, codepoint] : symbolTable)
        if (symbol == name)
            return codepoint;
    return std::nullopt;
}

} // namespace ui::draw
