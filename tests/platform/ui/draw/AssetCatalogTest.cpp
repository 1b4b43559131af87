/*
 * Checks the lookup of named colours, SVG pictures and icon-font symbols, first in the shared
 * catalogue and then in throwaway folders. The shared lookups go on to draw or measure what they
 * get, so an entry that loads but shows nothing still fails. Fixture tests write their files
 * first, start a console capture and then build a catalogue on the folder. Missing or broken
 * entries must give an empty answer and a console line, never an exception. The last test covers
 * the colour words and hex texts on their own.
 */
#include "PixelMatchers.hpp"
#include "ui/draw/AssetCatalog.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/draw/Text.hpp"

#include <foundation/Console.hpp>
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ui::draw {
namespace {

TEST(AssetCatalog, EveryNamedColourResolves) {
    auto& assets = AssetCatalog::shared();
    for (const char* name : {"Kprimary", "kOthers", "RegButton", "purple", "maroon"}) {
        auto color = assets.color(name);
        // A missing colour ends the test here, before the alpha is read through an empty optional.
        ASSERT_TRUE(color) << name;
        EXPECT_EQ(color->a, 1) << name;
    }
}

TEST(AssetCatalog, EveryNamedImageLoadsAndPaints) {
    auto& assets = AssetCatalog::shared();
    for (const char* name : {"clouds_logo", "indoors", "close_window", "air_purifier", "medical_mask",
                             "monitor_health", "user", "mpesa", "visa"}) {
        const SvgImage* image = assets.image(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_GT(image->intrinsicSize().width, 0) << name;
        // The catalogue owns the picture and hands out a pointer to it. A second lookup has to
        // return the same address, not an equal copy.
        EXPECT_EQ(assets.image(name), image) << "parsed once and kept";
        Surface surface({40, 40}, 2);
        Canvas canvas(surface);
        canvas.drawImage(*image, {{0, 0}, {40, 40}});
        // Parsing is no proof of painting, so a sample point of the drawn picture must come out
        // nearly opaque.
        EXPECT_GT(surface.colorAt({20, 20}).a, 0.9) << name;
    }
}

TEST(AssetCatalog, PaymentPicturesSpellTheMethodInText) {
    // Text in the picture: the white letters show on the card's middle row.
    const SvgImage* visa = AssetCatalog::shared().image("visa");
    ASSERT_NE(visa, nullptr);
    Surface surface(visa->intrinsicSize(), 3);
    Canvas canvas(surface);
    canvas.drawImage(*visa, {{0, 0}, {visa->intrinsicSize().width, visa->intrinsicSize().height}});
    // The scan follows one pixel row, 55 % of the way down, and counts pixels within 0.1 of white.
    // Asking for more than 10 keeps a few stray light pixels from passing as letters.
    int white = 0;
    for (int x = 0; x < surface.pixelWidth(); ++x)
        white += near(surface.pixel(x, int(surface.pixelHeight() * 0.55)), colors::white, 0.1) ? 1 : 0;
    EXPECT_GT(white, 10);
}

TEST(AssetCatalog, EverySymbolMapsToAGlyphOfTheIconFont) {
    auto& assets = AssetCatalog::shared();
    for (const char* name : {"house.fill", "line.horizontal.3", "person.crop.circle.fill", "location.fill",
                             "thermometer", "wind", "sun.max", "leaf.fill", "humidity", "scalemass", "bell.fill",
                             "heart.text.square.fill", "mappin.and.ellipse.circle.fill", "checkmark.circle.fill",
                             "largecircle.fill.circle", "circle"}) {
        auto glyph = assets.symbol(name);
        ASSERT_TRUE(glyph) << name;
        // A symbol is a piece of text set in the icon font. Pango counts characters for which it
        // has no glyph, so zero means the icon exists, and a width of 30 at size 30 confirms its
        // square shape.
        TextBlock block(*glyph, {.family = iconFamily, .size = 30});
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(block.layout()), 0) << name;
        EXPECT_NEAR(block.size().width, 30, 0.5) << name; // one em-square icon
    }
}

// A map that sent several names to one fallback glyph would pass the test above. It fails here,
// and so would two missing symbols, since empty optionals compare equal.
TEST(AssetCatalog, SymbolsAreDistinctIcons) {
    auto& assets = AssetCatalog::shared();
    EXPECT_NE(assets.symbol("circle"), assets.symbol("largecircle.fill.circle"));
    EXPECT_NE(assets.symbol("house.fill"), assets.symbol("bell.fill"));
}

class TemporaryCatalog : public testing::Test {
protected:
    // The process id and the test's name go into the path, so tests running side by side do not
    // share or delete each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("assets-" + std::to_string(getpid()) + "-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    // The images folder is made up front because an ofstream does not create missing directories.
    void SetUp() override { std::filesystem::create_directories(dir / "images"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::filesystem::path& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a catalogue reads it.
        std::ofstream(dir / relative) << text;
    }
};

TEST_F(TemporaryCatalog, MissingAssetsAreReportedOnceAndAnsweredWithNothing) {
    write("colours.json", R"({"card": "#112233", "glass": "#FFFFFF80"})");
    foundation::ConsoleCapture console;
    AssetCatalog assets(dir);
    EXPECT_EQ(assets.color("card"), Rgba::hex(0x112233));
    // The last two digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(assets.color("glass")->a, 128 / 255.0, 1e-9);
    // Each missing name is asked for three times, yet the counts below expect one line per kind.
    // The catalogue must remember what it has already reported.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(assets.color("nope"));
        EXPECT_EQ(assets.image("nope"), nullptr);
        EXPECT_FALSE(assets.symbol("nope.fill"));
    }
    EXPECT_EQ(assets.image("../colours"), nullptr); // names never leave the catalogue's folder
    auto lines = console.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No colour named 'nope' found in the asset catalogue"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No image named 'nope' found in the asset catalogue"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No symbol named 'nope.fill' found in the asset catalogue"), 1);
}

// One bad entry must not spoil its file: "good" still resolves next to a word and a number. A
// picture that cannot be parsed is reported with the same line as one that is not there.
TEST_F(TemporaryCatalog, BrokenFilesAreReportedNotFatal) {
    write("colours.json", R"({"good": "#010203", "bad": "blue", "number": 7})");
    write("images/broken.svg", "<svg not really");
    foundation::ConsoleCapture console;
    AssetCatalog assets(dir);
    EXPECT_TRUE(assets.color("good"));
    EXPECT_FALSE(assets.color("bad"));
    EXPECT_EQ(assets.image("broken"), nullptr);
    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Asset catalogue: colour \"bad\" is not #RRGGBB or #RRGGBBAA"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No image named 'broken' found in the asset catalogue"),
              lines.end());
}

// Colour words are matched with their exact case. A hex text needs the leading # and 6 or 8 hex
// digits, so five digits, a missing # and the letter G are each refused.
TEST(Colors, StandardWordsAndHexTexts) {
    EXPECT_EQ(standardColor("blue"), Rgba::hex(0x007AFF));
    EXPECT_EQ(standardColor("purple"), Rgba::hex(0xAF52DE));
    EXPECT_FALSE(standardColor("Blue"));
    EXPECT_FALSE(parseHexColor("#12345"));
    EXPECT_FALSE(parseHexColor("123456"));
    EXPECT_FALSE(parseHexColor("#12345G"));
    EXPECT_EQ(parseHexColor("#FF000080")->a, 128 / 255.0);
}

} // namespace
} // namespace ui::draw
