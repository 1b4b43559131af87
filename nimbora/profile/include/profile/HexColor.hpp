#pragma once

#include "ui/Style.hpp"

#include <string_view>

namespace nimbora {

// An opaque sRGB colour from a text such as "#B0BEC5": the first character is skipped whatever it
// is, then a hexadecimal number is read (0 when there is none, anything after it ignored) and its
// three lowest bytes are red, green and blue.
ui::Color hexColor(std::string_view text);

} // namespace nimbora
