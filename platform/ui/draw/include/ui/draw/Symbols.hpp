#pragma once

#include <optional>
#include <string_view>

namespace ui::draw {

// The icon-font code point that stands in for a platform symbol name ("house.fill", "wind", ...),
// or nothing for a name the table does not know.
std::optional<char32_t> symbolCodepoint(std::string_view name);

} // namespace ui::draw
