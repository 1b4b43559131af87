/*
 * Checks which fonts can be found, how text is laid out and what it looks like once drawn. Layout
 * is judged by a TextBlock's size, line count and truncation, with expected heights taken from a
 * measured line instead of fixed numbers; drawing is judged by scanning a Surface for ink. The
 * last test works on texts that shapedText shares between calls and forgetUnusedTexts drops, so
 * there the order of requests and sweeps is part of the test.
 */
#include "PixelMatchers.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Fonts.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/draw/Text.hpp"

#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <pango/pango.h>
#include <pango/pangofc-fontmap.h>

#include <optional>
#include <set>
#include <string>

namespace ui::draw {
namespace {

// Needs four lines at size 13 in a width of 120, which the wrap cases count on; a change to the
// wording can change their expected lines.
constexpr const char* advice = "Stay indoors as much as possible during an air quality alert.";

TEST(Fonts, OnlyThePinnedFamiliesAreVisibleWhateverElseSharesTheirFolders) {
    // The configuration belongs to the font map and is not released here, unlike the pattern,
    // object set and font set below.
    FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(fontMap()));
    // An empty pattern matches every font, so the list holds all that the configuration can see.
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(config, any, objects);
    std::set<std::string> families;
    // The list can be null; the loop is then skipped, and the checks for the pinned families fail
    // on the empty set.
    for (int i = 0; faces && i < faces->nfont; ++i) {
        FcChar8* family = nullptr;
        // A face can carry several family names, so n counts up until there is no further match.
        // The names belong to the pattern and are copied into the set before the font set is
        // destroyed.
        for (int n = 0; FcPatternGetString(faces->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            families.insert(reinterpret_cast<const char*>(family));
    }
    if (faces)
        FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
    // Style-named families ("Inter Thin", "DejaVu Sans Condensed") come with the pinned faces.
    for (const std::string& family : families)
        EXPECT_TRUE(family.starts_with("Inter") || family.starts_with("DejaVu Sans") || family == iconFamily) << family;
    // The prefix test above would let both of these names through, so they are ruled out by their
    // exact names.
    EXPECT_FALSE(families.contains("Inter Display"));
    EXPECT_FALSE(families.contains("DejaVu Sans Mono"));
    for (const char* pinned : {"Inter", "DejaVu Sans", iconFamily})
        EXPECT_TRUE(families.contains(pinned)) << pinned;
}

TEST(TextBlock, UsesTheInterFaceAtTheRequestedWeight) {
    for (int weight : {weights::regular, weights::semibold, weights::bold}) {
        TextBlock block("Good", {.size = 17, .weight = weight});
        PangoLayoutIter* iter = pango_layout_get_iter(block.layout());
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        ASSERT_NE(run, nullptr);
        // Describes the font that Pango chose for the run, not the one asked for, so a fallback
        // would show up as another family or weight. The description is owned here and must be
        // freed.
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        EXPECT_STREQ(pango_font_description_get_family(used), "Inter");
        EXPECT_EQ(pango_font_description_get_weight(used), weight);
        pango_font_description_free(used);
        pango_layout_iter_free(iter);
    }
    // The weight has to reach the measuring too: bold letters take more width than the default
    // ones.
    EXPECT_GT(TextBlock("Good", {.weight = weights::bold}).size().width, TextBlock("Good", {}).size().width);
}

TEST(TextBlock, HeightFollowsTheFontSizeAndOneLineHasNoWrap) {
    TextBlock body("Home", {.size = 17});
    TextBlock title("Home", {.size = 34});
    EXPECT_EQ(body.lineCount(), 1);
    // 34 is twice 17, so the line height should double, give or take rounding.
    EXPECT_NEAR(title.size().height / body.size().height, 2.0, 0.05);
    EXPECT_GT(body.size().height, 17);
    EXPECT_LT(body.size().height, 24);
    EXPECT_EQ(TextBlock(advice, {}).lineCount(), 1); // no width: one line however long
}

// A lineLimit of 0 means no limit, and an empty heightInLines means no maximum height. Heights
// count in lines, so the cases do not depend on the font's real line height.
struct WrapCase {
    double width;
    int lineLimit;
    std::optional<double> heightInLines;
    int expectedLines;
    bool truncated;
};

TEST(TextBlock, WrapsWithinTheWidthAndHonoursLineAndHeightLimits) {
    // At width 120 the text needs four lines. A height of 2.5 lines holds two whole ones, which
    // beats a limit of 3, while a limit of 2 beats the three that fit in 3.5. In the last case the
    // only line is taller than the height allows, but it is kept and no text is lost, so it does
    // not count as truncated.
    const WrapCase cases[] = {
        {120, 0, {}, 4, false}, // no limit: as many lines as it needs
        {120, 2, {}, 2, true},
        {120, 1, {}, 1, true},
        {1000, 1, {}, 1, false}, // fits: nothing to cut
        {120, 0, 2.5, 2, true},  // the whole lines that fit the height
        {120, 0, 0.2, 1, true},  // at least one
        {120, 0, 4, 4, false},   // exactly the height it needs
        {120, 3, 2.5, 2, true},  // the line limit and the height: the fewer lines
        {120, 2, 3.5, 2, true},
        {1000, 0, 0.5, 1, false},
    };
    // Measured without a width, so the text stays on one line and its height serves as the unit.
    double oneLine = TextBlock(advice, {.size = 13}).size().height;
    for (const auto& c : cases) {
        std::optional<double> height;
        if (c.heightInLines)
            height = *c.heightInLines * oneLine;
        TextBlock block(advice, {.size = 13}, {.maxWidth = c.width, .maxHeight = height, .lineLimit = c.lineLimit});
        EXPECT_EQ(block.lineCount(), c.expectedLines) << c.width << " " << c.lineLimit << " " << height.value_or(0);
        EXPECT_EQ(block.isTruncated(), c.truncated) << c.width << " " << c.lineLimit << " " << height.value_or(0);
        EXPECT_LE(block.size().width, c.width);
        // The block is as high as the lines it keeps, not as the height it was allowed: 2.5 lines
        // allowed gives a block 2 lines high.
        EXPECT_NEAR(block.size().height, oneLine * c.expectedLines, 0.5);
    }
}

TEST(TextBlock, ExplicitLinesAreKeptAndCutByTheLimitWithoutAWidth) {
    TextBlock both("AQI\n50", {.weight = weights::bold}, {.alignment = TextAlignment::center});
    EXPECT_EQ(both.lineCount(), 2);
    TextBlock first("AQI\n50", {}, {.lineLimit = 1});
    // Dropping the second explicit line counts as truncation even though no width was set.
    EXPECT_EQ(first.lineCount(), 1);
    EXPECT_TRUE(first.isTruncated());
}

TEST(TextBlock, CentredLinesCentreOnTheWidestLine) {
    TextBlock block("AQI\n500", {.size = 20}, {.alignment = TextAlignment::center});
    Surface surface({100, 60}, 2);
    Canvas canvas(surface);
    canvas.drawText(block, {0, 0}, colors::black);
    // The box starts at the origin whatever the alignment did inside the layout.
    EXPECT_NEAR(block.size().width, TextBlock("500", {.size = 20}).size().width, 0.01);
    // The range starts inverted, so the first inked column sets both ends and a lastInk of -1
    // means that none was found.
    int firstInk = surface.pixelWidth(), lastInk = -1;
    // At 2 pixels per point the block is height * 2 pixels tall; dividing by its two lines leaves
    // the rows of "AQI".
    for (int x = 0; x < surface.pixelWidth(); ++x)
        for (int y = 0; y < int(block.size().height * 2 / 2); ++y) // the first line
            if (surface.pixel(x, y).a > 0.5) {
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
    ASSERT_GE(lastInk, 0);
    // The first division gives the middle in pixels, the second turns it into points. The slack of
    // 1.5 points allows for the blank space beside the outer letters.
    EXPECT_NEAR((firstInk + lastInk) / 2.0 / 2, block.size().width / 2, 1.5);
}

TEST(TextBlock, MeasuresTheSameAtEveryScaleAndDrawsInItsColour) {
    TextBlock block("IN-DOOR AIR QUALITY", {.size = 17, .weight = weights::bold});
    Size measured = block.size();
    // The same block is drawn at all three scales, so drawing at one of them must not change the
    // width measured before.
    for (double scale : {1.0, 2.0, 3.0}) {
        Surface surface({200, 30}, scale);
        Canvas canvas(surface);
        canvas.drawText(block, {5, 5}, colors::red);
        EXPECT_EQ(block.size().width, measured.width);
        bool redInk = false, outside = false;
        for (int y = 0; y < surface.pixelHeight(); ++y)
            for (int x = 0; x < surface.pixelWidth(); ++x) {
                Rgba c = surface.pixel(x, y);
                // High alpha picks out the solid parts of the letters and skips their antialiased
                // edges.
                if (c.a > 0.9 && near(c, colors::red, 0.05))
                    redInk = true;
                // The text starts at x = 5 and ends at 5 plus its width; the limits of 4 and 6
                // plus the width leave one point of slack on each side.
                if (c.a > 0 && (x < 4 * scale || x > (6 + measured.width) * scale))
                    outside = true;
            }
        EXPECT_TRUE(redInk) << scale;
        EXPECT_FALSE(outside) << scale;
    }
}

// Shaped texts are shared while they are asked for: the same text, font and options give the same
// layout, any difference another; one not asked for between two sweeps is dropped.
TEST(ShapedText, IsSharedPerTextFontAndOptionsUntilASweepFindsItUnused) {
    auto kept = shapedText("Enter Password", {.size = 17}, {.maxWidth = 200, .lineLimit = 1});
    // This compares pointers: the second call must return the very same object, not an equal one.
    EXPECT_EQ(shapedText("Enter Password", {.size = 17}, {.maxWidth = 200, .lineLimit = 1}), kept);
    struct Variant {
        const char* text;
        FontSpec font;
        TextOptions options;
    };
    // Each variant departs from the first request in a single respect, so a property that is left
    // out when texts are matched makes exactly that variant fail.
    for (const Variant& v : {Variant{"Enter password", {.size = 17}, {.maxWidth = 200, .lineLimit = 1}},
                             Variant{"Enter Password", {.size = 18}, {.maxWidth = 200, .lineLimit = 1}},
                             Variant{"Enter Password", {.size = 17, .weight = weights::bold}, {.maxWidth = 200, .lineLimit = 1}},
                             Variant{"Enter Password", {.family = iconFamily, .size = 17}, {.maxWidth = 200, .lineLimit = 1}},
                             Variant{"Enter Password", {.size = 17}, {.maxWidth = 60, .lineLimit = 1}},
                             Variant{"Enter Password", {.size = 17}, {.lineLimit = 1}},
                             Variant{"Enter Password", {.size = 17}, {.maxWidth = 200}},
                             Variant{"Enter Password", {.size = 17}, {.maxWidth = 200, .maxHeight = 10, .lineLimit = 1}},
                             Variant{"Enter Password", {.size = 17},
                                     {.maxWidth = 200, .lineLimit = 1, .alignment = TextAlignment::center}}})
        EXPECT_NE(shapedText(v.text, v.font, v.options), kept) << v.text << " " << v.font.size;
    // A narrower width truncates: the shared layout is the one for its own options.
    EXPECT_TRUE(shapedText("Enter Password", {.size = 17}, {.maxWidth = 60, .lineLimit = 1})->isTruncated());
    EXPECT_FALSE(kept->isTruncated());

    // A weak pointer shows when the text is destroyed without keeping it alive. The owning pointer
    // has to be reset as well, or the text would outlive any sweep.
    std::weak_ptr<const TextBlock> watched = kept;
    kept.reset();
    forgetUnusedTexts(); // asked for since the last sweep: kept
    ASSERT_FALSE(watched.expired());
    // This request counts as use, so the next sweep spares the text and only the one after it
    // drops it. The pointers made here are gone by the end of the statement.
    EXPECT_EQ(shapedText("Enter Password", {.size = 17}, {.maxWidth = 200, .lineLimit = 1}), watched.lock());
    forgetUnusedTexts();
    forgetUnusedTexts(); // not asked for since the previous sweep: dropped
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace ui::draw
