/*
 * Lays out text with Pango and keeps the finished blocks for reuse. A request is looked up by
 * text, font and options; on a miss a block is built, and its constructor applies the line, width
 * and height limits and measures the result. Callers share ownership of the blocks, so one dropped
 * from the cache lives on while somebody holds it. The sweep for unused texts drops what was not
 * requested since the sweep before. The cache is one static object without locking.
 */
#include "ui/draw/Text.hpp"

#include "ui/draw/Fonts.hpp"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace ui::draw {
namespace {

PangoFontDescription* describe(const FontSpec& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    // An absolute size is in device units, so the font resolution does not scale it as it would a
    // point size.
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    pango_font_description_set_weight(description, PangoWeight(font.weight));
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

PangoEllipsizeMode ellipsize(Truncation truncation) {
    switch (truncation) {
    case Truncation::head:
        return PANGO_ELLIPSIZE_START;
    case Truncation::middle:
        return PANGO_ELLIPSIZE_MIDDLE;
    case Truncation::tail:
        break;
    }
    return PANGO_ELLIPSIZE_END;
}

PangoAlignment align(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::center:
        return PANGO_ALIGN_CENTER;
    case TextAlignment::trailing:
        return PANGO_ALIGN_RIGHT;
    case TextAlignment::leading:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

// Without a width to wrap in, only explicit line breaks make lines: keep the first `limit` of
// them and mark the cut with an ellipsis. Nothing when the text has no more lines than that.
std::optional<std::string> firstLines(std::string_view text, int limit) {
    // For "a\nb\nc" and limit 2 the searches stop at 1 and then 3, giving "a\nb" and the ellipsis.
    // The last break found is not stepped over, so it stays out of the result. A trailing line
    // break counts as a further line: "a\n" with limit 1 is cut. The limit must be positive, which
    // the caller checks.
    std::size_t end = 0;
    for (int line = 0; line < limit; ++line) {
        end = text.find('\n', end);
        if (end == std::string_view::npos)
            return std::nullopt;
        if (line + 1 < limit)
            ++end;
    }
    return std::string(text.substr(0, end)) + "\u2026";
}

struct TextKey {
    std::string text;
    FontSpec font;
    TextOptions options;
};

// A key looked up without copying it: it refers to the asked-for values, or to a kept entry's.
struct TextKeyRef {
    std::string_view text;
    const FontSpec* font;
    const TextOptions* options;
    bool operator==(const TextKeyRef& o) const { return text == o.text && *font == *o.font && *options == *o.options; }
};

struct TextKeyHash {
    // Covers the same values that equality compares, so equal keys hash alike whether they refer
    // to a caller's values or to an entry's. A missing width or height hashes as -1; a clash with
    // a real -1 is settled by the comparison.
    std::size_t operator()(const TextKeyRef& k) const {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>{}(k.font->family));
        mix(std::hash<double>{}(k.font->size));
        mix(std::size_t(k.font->weight) << 1 | std::size_t(k.font->italic));
        mix(std::hash<double>{}(k.options->maxWidth.value_or(-1)));
        mix(std::hash<double>{}(k.options->maxHeight.value_or(-1)));
        mix(std::size_t(k.options->lineLimit) << 4 | std::size_t(k.options->truncation) << 2 |
            std::size_t(k.options->alignment));
        return h;
    }
};

// Most recently used first; drawing is main-thread only.
class TextCache {
public:
    std::shared_ptr<const TextBlock> get(std::string_view text, const FontSpec& font, const TextOptions& options) {
        if (auto found = index.find({text, &font, &options}); found != index.end()) {
            // Splicing relinks the node without moving it, so the iterator and the references held
            // in the index stay valid.
            order.splice(order.begin(), order, found->second);
            found->second->used = true;
            return found->second->block;
        }
        if (order.size() == kept) {
            // The index goes first: its key refers to strings inside the entry, which must still
            // exist while it is hashed and compared.
            index.erase(refTo(order.back()));
            order.pop_back();
        }
        auto block = std::make_shared<const TextBlock>(text, font, options);
        order.push_front({{std::string(text), font, options}, block, true});
        // The key is taken from the stored entry, not from the arguments, whose text may be gone
        // after this call.
        index.emplace(refTo(order.front()), order.begin());
        return block;
    }

    // An entry survives if it was requested since the previous call, and its mark is then cleared
    // for the next round. New entries start marked, so they outlive the first sweep after they are
    // made.
    void forgetUnused() {
        for (auto it = order.begin(); it != order.end();) {
            if (it->used) {
                it->used = false;
                ++it;
            } else {
                index.erase(refTo(*it));
                it = order.erase(it);
            }
        }
    }

private:
    struct Entry {
        TextKey key;
        std::shared_ptr<const TextBlock> block;
        bool used;
    };
    static TextKeyRef refTo(const Entry& e) { return {e.key.text, &e.key.font, &e.key.options}; }

    static constexpr std::size_t kept = 4096;
    std::list<Entry> order; // the keys the index refers to live in its entries
    std::unordered_map<TextKeyRef, std::list<Entry>::iterator, TextKeyHash> index;
};

TextCache& textCache() {
    static TextCache cache;
    return cache;
}

} // namespace

std::shared_ptr<const TextBlock> shapedText(std::string_view text, const FontSpec& font, const TextOptions& options) {
    return textCache().get(text, font, options);
}

void forgetUnusedTexts() { textCache().forgetUnused(); }

TextBlock::TextBlock(std::string_view text, const FontSpec& font, const TextOptions& options)
    : pango(pango_layout_new(textContext())) {
    PangoFontDescription* description = describe(font);
    pango_layout_set_font_description(pango, description);
    pango_font_description_free(description);
    pango_layout_set_alignment(pango, align(options.alignment));
    // An infinite width counts as none: the text is not wrapped, and the height limit is ignored
    // too.
    bool wraps = options.maxWidth && std::isfinite(*options.maxWidth);
    std::optional<std::string> kept = wraps || options.lineLimit <= 0 ? std::nullopt : firstLines(text, options.lineLimit);
    // Pango sees only the shortened text and would not report it as ellipsized, so the cut is
    // remembered here.
    cut = kept.has_value();
    std::string_view shown = kept ? std::string_view(*kept) : text;
    pango_layout_set_text(pango, shown.data(), int(shown.size()));
    // A word broken across lines gets no hyphen: the text is shown as written.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(pango, attributes);
    pango_attr_list_unref(attributes);
    bool heightLimited = wraps && options.maxHeight && std::isfinite(*options.maxHeight);
    if (wraps) {
        // Pango reads a negative width as no width at all, so it is clamped to 0 to keep wrapping
        // on.
        pango_layout_set_width(pango, int(std::max(0.0, *options.maxWidth) * PANGO_SCALE));
        pango_layout_set_wrap(pango, PANGO_WRAP_WORD_CHAR);
        // A negative height limits each paragraph to that many lines, the last one ellipsized.
        if (options.lineLimit > 0) {
            pango_layout_set_ellipsize(pango, ellipsize(options.truncation));
            pango_layout_set_height(pango, -options.lineLimit);
        }
    }

    PangoRectangle logical;
    pango_layout_get_extents(pango, nullptr, &logical);
    // A positive height keeps the lines that fit in it; the line limit has cut first. (Ellipsizing
    // without a height would cut every paragraph to one line.)
    if (heightLimited && logical.height > *options.maxHeight * PANGO_SCALE) {
        pango_layout_set_ellipsize(pango, ellipsize(options.truncation));
        pango_layout_set_height(pango, int(std::max(0.0, *options.maxHeight) * PANGO_SCALE));
        pango_layout_get_extents(pango, nullptr, &logical);
    }
    // The origin need not be zero: text 80 wide centred in a width of 200 starts at x = 60.
    box = {{double(logical.x) / PANGO_SCALE, double(logical.y) / PANGO_SCALE},
           {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE}};
}

TextBlock::~TextBlock() {
    if (pango)
        g_object_unref(pango);
}

TextBlock::TextBlock(TextBlock&& other) noexcept
    : pango(std::exchange(other.pango, nullptr)), box(other.box), cut(other.cut) {}

// Swapping leaves the old layout with `other`, whose destructor releases it.
TextBlock& TextBlock::operator=(TextBlock&& other) noexcept {
    std::swap(pango, other.pango);
    std::swap(box, other.box);
    std::swap(cut, other.cut);
    return *this;
}

int TextBlock::lineCount() const { return pango_layout_get_line_count(pango); }

bool TextBlock::isTruncated() const { return cut || pango_layout_is_ellipsized(pango) != FALSE; }

// Measured from the top of the box rather than from the layout's origin, hence the subtraction.
double TextBlock::firstBaseline() const {
    return double(pango_layout_get_baseline(pango)) / PANGO_SCALE - box.origin.y;
}

} // namespace ui::draw
