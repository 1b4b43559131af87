#pragma once

#include "ui/Style.hpp"
#include "ui/draw/Paint.hpp"
#include "ui/draw/Shape.hpp"
#include "ui/draw/Text.hpp"

// The tree's style values turned into what the drawing layer paints with.
namespace ui::layout {

draw::Rgba resolve(const Color& color);
draw::Paint resolve(const ShapeStyle& style);
draw::Shape resolve(const Shape& shape);
draw::FontSpec resolve(const Font& font);

} // namespace ui::layout
