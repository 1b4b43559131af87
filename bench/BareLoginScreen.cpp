/*
 * Paints the whole login screen back to front: sky and clouds, a grey veil, the white card, then
 * the form with its shadow. The form's height depends on measured text, so it is drawn first into
 * a transparent image of its own, and the height it returns sizes and centres the card. That
 * image's alpha channel, blurred, becomes the shadow, and the same image is then painted over it.
 * Rows are placed by a running y that moves down by each measured text height, and one Pango
 * context serves every label.
 */
#include "BareLoginScreen.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace bare {
namespace {

constexpr double safeTop = 59, safeBottom = 34;
constexpr double padding = 16, spacing = 8, row = 10;
// Sets both the blur's box, lround(6 / 3) = 2, and the form image's margin, 3 * 6 = 18. Three
// passes of box 2 spread alpha by at most 6 pixels, so the shadow fades out inside the margin.
constexpr double shadowRadius = 6;

// Components run from 0 to 1 and are not premultiplied; Cairo multiplies by alpha itself. Leaving
// out the fourth gives an opaque colour.
struct Rgb {
    double r, g, b, a = 1;
};
constexpr Rgb black{0, 0, 0}, white{1, 1, 1}, gray{142 / 255.0, 142 / 255.0, 147 / 255.0};
constexpr Rgb blue{0, 122 / 255.0, 1}, purple{175 / 255.0, 82 / 255.0, 222 / 255.0};
constexpr Rgb placeholder{60 / 255.0, 60 / 255.0, 67 / 255.0, 0.3};

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Only adds the outline to the path; the caller strokes, fills or clips it. Cairo joins the four
// corner arcs with straight edges, and the new sub-path keeps a stray line from running in from an
// earlier current point.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// One run of text in Inter; `width` > 0 wraps (or with `ellipsize`, cuts) it to that width.
struct Label {
    PangoLayout* layout;
    double width, height;

    // Lays the text out and measures it at once, so callers can centre or stack a label before
    // drawing it. A wrapWidth of 0 leaves the text on its natural line, and ellipsize counts only
    // with a width.
    Label(PangoContext* context, const char* text, double size, bool bold, double wrapWidth = 0,
          bool ellipsize = false)
        : layout(pango_layout_new(context)) {
        PangoFontDescription* font = pango_font_description_from_string("Inter");
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, text, -1);
        if (wrapWidth > 0) {
            pango_layout_set_width(layout, int(wrapWidth * PANGO_SCALE));
            if (ellipsize) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        }
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout, &ink, &logical);
        width = double(logical.width) / PANGO_SCALE;
        height = double(logical.height) / PANGO_SCALE;
        // A wrapped layout is as wide as its longest line, not as the width it was given.
        if (wrapWidth > 0 && !ellipsize) {
            int longest = 0;
            for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
                PangoRectangle lineRect;
                pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &lineRect);
                longest = std::max(longest, lineRect.width);
            }
            width = double(longest) / PANGO_SCALE;
        }
    }
    ~Label() { g_object_unref(layout); }
    // The label owns one reference to its layout; a copy would release it twice.
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    // x, y is the layout's top left corner, not the baseline, so rows can be stacked by height
    // alone.
    void draw(cairo_t* cr, double x, double y, Rgb color) const {
        cairo_move_to(cr, x, y);
        setColor(cr, color);
        pango_cairo_show_layout(cr, layout);
    }
};

// x, y is the centre of the flat base ellipse, 120 by 44 before scaling; the three circles sit
// above it.
void drawCloud(cairo_t* cr, double x, double y, double scale, double opacity) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // The overlapping shapes are merged at full opacity in a group and faded once. Painted singly
    // at 0.85, an overlap would reach 1 - 0.15 * 0.15 = 0.9775 and show as a brighter patch.
    cairo_push_group(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The stretch that turns a unit circle into the ellipse is undone before the circles, which
    // would otherwise be stretched too.
    cairo_save(cr);
    cairo_scale(cr, 60, 22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    const double circles[][3] = {{-22, -14, 24}, {14, -22, 30}, {44, -6, 20}};
    for (const auto& c : circles) {
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

void drawSky(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, windowHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x5F / 255.0, 0xA3 / 255.0, 0xE8 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0x9C / 255.0, 0xCB / 255.0, 0xF4 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0xDC / 255.0, 0xEE / 255.0, 0xFC / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    drawCloud(cr, 90, 130, 1, 0.85);
    drawCloud(cr, 300, 250, 0.8, 0.7);
    drawCloud(cr, 70, 430, 1.2, 0.6);
    drawCloud(cr, 320, 560, 0.9, 0.75);
    drawCloud(cr, 150, 740, 1.4, 0.8);
}

// Three box blurs in each direction come close to a Gaussian of the shadow's radius.
void blurAlpha(std::vector<std::uint8_t>& alpha, int w, int h, int box) {
    // A pass reads neighbours behind the pixel it writes, so it can't work in place. Each round
    // goes to tmp and back, which leaves the result in alpha.
    std::vector<std::uint8_t> tmp(alpha.size());
    auto pass = [&](std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int count, int length,
                    int step, int next) {
        for (int line = 0; line < count; ++line) {
            int sum = 0;
            const int base = line * next;
            // sum holds the 2 * box + 1 values around pixel i, with the edge pixel repeated beyond
            // either end. With box 2, the start at i = 0 is three times pixel 0 plus pixels 1 and
            // 2; each step then adds the value entering and drops the one leaving, so the cost
            // doesn't grow with box.
            for (int i = -box; i <= box; ++i) sum += from[base + std::clamp(i, 0, length - 1) * step];
            for (int i = 0; i < length; ++i) {
                to[base + i * step] = std::uint8_t(sum / (2 * box + 1));
                sum += from[base + std::min(i + box + 1, length - 1) * step];
                sum -= from[base + std::max(i - box, 0) * step];
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        // Rows first: h lines of w pixels, 1 apart. Then columns: w lines of h pixels, w apart.
        pass(alpha, tmp, h, w, 1, w);
        pass(tmp, alpha, w, h, w, 1);
    }
}

// Paints the top `h` rows of `content` at x, y with a soft black shadow under them.
void paintWithShadow(cairo_t* cr, cairo_surface_t* content, double x, double y, int h) {
    // The pixels are read directly, so content must be a flushed ARGB32 image with at least h
    // rows.
    int w = cairo_image_surface_get_width(content);
    int stride = cairo_image_surface_get_stride(content);
    const unsigned char* pixels = cairo_image_surface_get_data(content);
    std::vector<std::uint8_t> alpha(std::size_t(w) * std::size_t(h));
    // Alpha is the top byte of each native-endian pixel. Faint drawing casts a faint shadow: the
    // placeholder text at 0.3 gives at most about 0.3 * 0.33 = 0.1 black.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            alpha[std::size_t(j * w + i)] = std::uint8_t(reinterpret_cast<const std::uint32_t*>(pixels + j * stride)[i] >> 24);
    blurAlpha(alpha, w, h, int(std::lround(shadowRadius / 3)));
    int maskStride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    unsigned char* maskPixels = cairo_image_surface_get_data(mask);
    // Copied row by row because Cairo may pad A8 rows, while alpha is packed with no gaps.
    for (int j = 0; j < h; ++j) std::copy_n(&alpha[std::size_t(j * w)], w, maskPixels + j * maskStride);
    // Cairo has to be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(mask);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.33);
    cairo_mask_surface(cr, mask, x, y);
    cairo_surface_destroy(mask);
    cairo_set_source_surface(cr, content, x, y);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void drawField(cairo_t* cr, PangoContext* text, const char* prompt, double x, double y, double w) {
    Label label(text, prompt, 17, false, w - 2 * padding, true);
    // The half-pixel inset puts the 1-wide stroke on whole pixels when x and y are whole; on the
    // edge itself it would smear over two.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, label.height + 2 * padding - 1, 10);
    setColor(cr, gray);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    label.draw(cr, x + padding, y + padding, placeholder);
}

// The form's rows top to bottom, at (x, y) in a column `w` wide; returns the height used.
double drawForm(cairo_t* cr, PangoContext* text, double x, double y, double w) {
    double top = y;
    Label heading(text, "Welcome Back!", 20, true);
    y += row;
    heading.draw(cr, x + (w - heading.width) / 2, y, black);
    y += heading.height + spacing + row;
    Label login(text, "LOGIN", 18, false);
    login.draw(cr, x + row, y, black);
    y += login.height + spacing + row;

    const double fieldX = x + row, fieldW = w - 2 * row;
    drawField(cr, text, "Enter Username; ann@example.com", fieldX, y, fieldW);
    // drawField returns no height, so a label in the same size and weight stands in for its
    // prompt. A change to the font or padding there must be made here too.
    Label sample(text, "Ag", 17, false);
    y += sample.height + 2 * padding + spacing + row;
    drawField(cr, text, "Enter Password", fieldX, y, fieldW);
    y += sample.height + 2 * padding + spacing;

    // Links: two halves of the row with a spacer between, each text wrapped to its half.
    const double linksX = x + 2 * row, linksW = w - 4 * row, half = (linksW - 2 * spacing) / 2;
    // With w = 241, linksW is 201 and each half (201 - 16) / 2 = 92.5.
    Label home(text, "Home", 14, true, half), forget(text, "Forget Password?", 14, true, half);
    double linksH = row + std::max(home.height, forget.height);
    y += row;
    // linksH includes a top inset of 10, and each text is centred in what remains. Were home 17
    // high and forget 34, linksH would be 44, home would start at 18.5 and forget at 10.
    home.draw(cr, linksX, y + (linksH - home.height - row) / 2 + row, blue);
    forget.draw(cr, linksX + linksW - forget.width, y + (linksH - forget.height - row) / 2 + row, blue);
    y += linksH + spacing + row;

    Label button(text, "Login", 18, true);
    double buttonH = button.height + 2 * padding;
    roundedRect(cr, fieldX, y, fieldW, buttonH, 10);
    setColor(cr, blue);
    cairo_fill(cr);
    button.draw(cr, fieldX + (fieldW - button.width) / 2, y + padding, white);
    y += buttonH + spacing + row;

    // Only the question wraps, to (201 - 8) / 2 = 96.5; the pair is then centred by its measured
    // widths.
    const double offerW = (linksW - spacing) / 2;
    Label offer(text, "Don't have an account?", 14, true, offerW), reg(text, "Register Now", 14, true);
    double offerH = std::max(offer.height, reg.height), offerRowW = offer.width + spacing + reg.width;
    double offerX = linksX + (linksW - offerRowW) / 2;
    offer.draw(cr, offerX, y + (offerH - offer.height) / 2, blue);
    reg.draw(cr, offerX + offer.width + spacing, y + (offerH - reg.height) / 2, purple);
    y += offerH;
    return y - top;
}

// Made once and kept, as any program that draws text more than once does.
PangoContext* textContext() {
    static PangoContext* kept = nullptr;
    if (kept)
        return kept;
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(context, 72);
    // Hinting and glyph rounding are turned off together, so text is measured and placed at
    // fractional positions instead of being snapped to whole pixels. This must be set before the
    // first label is laid out.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    return kept = context;
}

} // namespace

void drawLoginScreen(cairo_t* cr) {
    drawSky(cr);
    PangoContext* text = textContext();
    const double cardX = 40, cardW = windowWidth - 2 * cardX;
    const double formW = cardW - 2 * (padding + 20);

    // The form goes into an image of its own first (as tall as the window: its height is known once
    // it is drawn): its shadow is cast by what it draws.
    const int margin = int(3 * shadowRadius);
    // 241 + 32 + 36 = 309: the form, its padding, and room on both sides for the shadow.
    const int imageW = int(std::ceil(formW + 2 * padding)) + 2 * margin;
    cairo_surface_t* form = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, imageW, windowHeight);
    cairo_t* fcr = cairo_create(form);
    double formH = drawForm(fcr, text, margin + padding, margin + padding, formW);
    cairo_destroy(fcr);
    // Finishes pending drawing before paintWithShadow reads the pixels.
    cairo_surface_flush(form);

    // The column is the card plus 60 above and 70 below, centred between the safe areas. A formH
    // of 400 gives cardH 452, columnH 582 and cardY 59 + (759 - 582) / 2 + 60 = 207.5.
    const double cardH = formH + 2 * padding + 20, columnH = cardH + 70 + 60;
    const double cardY = safeTop + (windowHeight - safeTop - safeBottom - columnH) / 2 + 60;
    cairo_rectangle(cr, 10, cardY, windowWidth - 20, cardH + 70);
    setColor(cr, {gray.r, gray.g, gray.b, 0.1});
    cairo_fill(cr);
    roundedRect(cr, cardX, cardY, cardW, cardH, 10);
    setColor(cr, white);
    // Keeps the path so that the same rounded outline becomes the clip, which holds the shadow
    // inside the card.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Moving back by margin cancels the image's border: the form lands at 42 + 34 = 76, which is
    // 36 inside the card.
    paintWithShadow(cr, form, cardX + 20 - margin, cardY + 20 - margin, int(std::ceil(formH + 2 * padding)) + 2 * margin);
    // Drops every clip on cr, including one the caller may have set.
    cairo_reset_clip(cr);
    cairo_surface_destroy(form);
}

} // namespace bare
