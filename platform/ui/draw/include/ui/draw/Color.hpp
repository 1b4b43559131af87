#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Colours in sRGB with straight (not premultiplied) alpha, each channel 0..1.
namespace ui::draw {

struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // 0xRRGGBB
    static constexpr Rgba hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    constexpr Rgba withOpacity(double opacity) const { return {r, g, b, a * opacity}; }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA".
std::optional<Rgba> parseHexColor(std::string_view text);

// The phone's system colours in their light appearance.
namespace colors {
inline constexpr Rgba clear{0, 0, 0, 0};
inline constexpr Rgba white = Rgba::hex(0xFFFFFF);
inline constexpr Rgba black = Rgba::hex(0x000000);
inline constexpr Rgba gray = Rgba::hex(0x8E8E93);
inline constexpr Rgba blue = Rgba::hex(0x007AFF);
inline constexpr Rgba green = Rgba::hex(0x34C759);
inline constexpr Rgba yellow = Rgba::hex(0xFFCC00);
inline constexpr Rgba orange = Rgba::hex(0xFF9500);
inline constexpr Rgba red = Rgba::hex(0xFF3B30);
inline constexpr Rgba purple = Rgba::hex(0xAF52DE);
inline constexpr Rgba systemGroupedBackground = Rgba::hex(0xF2F2F7);
// Default text colour (label) and the separator line of dividers and lists.
inline constexpr Rgba label = black;
inline constexpr Rgba separator = Rgba::hex(0x3C3C43, 0.29);
// Tint of buttons and links that set none of their own.
inline constexpr Rgba accent = blue;
// The default shadow colour: black at a third opacity.
inline constexpr Rgba shadow = Rgba::hex(0x000000, 0.33);
} // namespace colors

// Resolves a plain colour word ("white", "blue", ...) to its system colour.
std::optional<Rgba> standardColor(std::string_view name);

} // namespace ui::draw
