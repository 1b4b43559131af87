#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <ui/Geometry.hpp>

typedef struct _PangoLayout PangoLayout;

namespace ui::draw {

// Weights on the usual 100..900 scale.
namespace weights {
inline constexpr int ultraLight = 200;
inline constexpr int thin = 100;
inline constexpr int light = 300;
inline constexpr int regular = 400;
inline constexpr int medium = 500;
inline constexpr int semibold = 600;
inline constexpr int bold = 700;
inline constexpr int heavy = 800;
inline constexpr int black = 900;
} // namespace weights

inline constexpr const char* textFamily = "Inter";
inline constexpr const char* iconFamily = "Material Icons";

struct FontSpec {
    std::string family = textFamily;
    double size = 17; // points
    int weight = weights::regular;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class TextAlignment { leading, center, trailing };
enum class Truncation { tail, head, middle };

struct TextOptions {
    std::optional<double> maxWidth;  // wraps within it; none keeps each paragraph on one line
    std::optional<double> maxHeight; // with a width: the whole lines that fit (at least one)
    int lineLimit = 0;               // 0: no limit; applies before the height
    Truncation truncation = Truncation::tail; // how the last shown line marks what is cut
    TextAlignment alignment = TextAlignment::leading;
    bool operator==(const TextOptions&) const = default;
};

// A laid-out paragraph of text: measure it, then draw it with Canvas::drawText.
//
//   ui::draw::TextBlock block("Stay indoors as much as possible", {.size = 13}, {.maxWidth = 120});
//   block.size();  // the wrapped size in points
class TextBlock {
public:
    TextBlock(std::string_view text, const FontSpec& font, const TextOptions& options = {});
    ~TextBlock();
    TextBlock(TextBlock&& other) noexcept;
    TextBlock& operator=(TextBlock&& other) noexcept;
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // The size the text takes: its widest line by the height of its lines.
    Size size() const { return box.size; }
    int lineCount() const;
    bool isTruncated() const;
    double firstBaseline() const;

    PangoLayout* layout() const { return pango; }
    // Where the text's box starts inside the Pango layout (non-zero for centred lines).
    Point layoutOffset() const { return box.origin; }

private:
    PangoLayout* pango = nullptr;
    Rect box;
    bool cut = false;
};

// The text laid out with this font and these options, shaped once and shared while it is in use:
// frames draw the same strings again and again. A layout not asked for between two calls of
// forgetUnusedTexts() is dropped then (the renderer calls it once a frame), and the least
// recently used go beyond a bound.
std::shared_ptr<const TextBlock> shapedText(std::string_view text, const FontSpec& font,
                                            const TextOptions& options = {});
void forgetUnusedTexts();

} // namespace ui::draw
