#pragma once

#include "ui/Node.hpp"

#include <string>

namespace nimbora {

// The dashboard cards' usual text: white and bold on the card colour.
inline ui::Node whiteBold(std::string text) {
    return ui::Text(std::move(text)).foregroundColor(ui::Color::white()).bold();
}

} // namespace nimbora
