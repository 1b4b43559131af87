/*
 * Checks the folder of stored sizes and rasters that spares a later start from parsing an SVG
 * picture again. The fixture writes a picture file, and the tests draw it through a new
 * AssetCatalog, which plays the part of a process start. Drawing fills the cache, so a test that
 * alters entries has to draw once first. The colour and size of the next drawing then tell whether
 * they came from the cache or from the file.
 */
#include "PictureCache.hpp"
#include "PixelMatchers.hpp"
#include "ui/draw/AssetCatalog.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace ui::draw {
namespace {

namespace fs = std::filesystem;

constexpr Rgba red = Rgba::hex(0xFF0000), blue = Rgba::hex(0x0000FF);

// The rectangle fills the whole 20 by 10 picture, so one sample at its centre is enough to tell
// the colour.
std::string picture(const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)") +
           R"(<rect width="20" height="10" fill=")" + fill + R"("/></svg>)";
}

// A catalogue folder with one picture, "box", and a picture cache beside it.
class PictureCacheTest : public testing::Test {
public:
    // The process id and the test's name keep parallel runs and other tests out of this folder,
    // which TearDown deletes whole.
    fs::path dir = fs::temp_directory_path() / ("pictures-" + std::to_string(getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    fs::path cache = dir / "cache";

    void SetUp() override {
        // The cache folder is not made here; the first drawing has to create it.
        fs::create_directories(dir / "assets" / "images");
        writePicture(picture("#FF0000"));
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next catalogue reads it.
    void writePicture(const std::string& svg) const { std::ofstream(dir / "assets" / "images" / "box.svg") << svg; }

    // What a fresh start of the process would see: a new catalogue drawing the picture at 2x.
    Rgba drawnByNewCatalogue(Size* size = nullptr) const {
        AssetCatalog assets(dir / "assets", cache);
        const SvgImage* box = assets.image("box");
        // A picture that is missing yields clear and leaves the caller's size untouched.
        if (!box) return colors::clear;
        if (size) *size = box->intrinsicSize();
        Surface surface({20, 10}, 2);
        Canvas canvas(surface);
        canvas.drawImage(*box, {{0, 0}, {20, 10}});
        return surface.colorAt({10, 5});
    }

    // Gives an empty path when nothing has the extension, and the last one visited if several do.
    // The iterator throws if the cache folder does not exist, so call this after a drawing has
    // stored something.
    fs::path onlyEntry(const std::string& extension) const {
        fs::path found;
        for (const auto& entry : fs::directory_iterator(cache))
            if (entry.path().extension() == extension) found = entry.path();
        return found;
    }
};

TEST_F(PictureCacheTest, ALaterStartTakesSizeAndRasterFromTheCacheNotTheFile) {
    ASSERT_TRUE(near(drawnByNewCatalogue(), red)); // parsed, and stored
    ASSERT_FALSE(onlyEntry(".argb").empty());

    // Entries that differ from the file show that the next start does not parse it.
    std::string key = pictures::keyOf(picture("#FF0000"));
    // The file says the height is 10, so reading 10.5 back proves that the size came from this
    // entry.
    pictures::storeSize(cache, key, {20, 10.5});
    // 40 by 20 pixels is the picture's 20 by 10 points at the 2x used by drawnByNewCatalogue. It
    // is painted blue but stored under the red picture's key.
    cairo_surface_t* stored = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
    cairo_t* cr = cairo_create(stored);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    pictures::storeRaster(cache, key, {40, 20, stored, true});
    cairo_surface_destroy(stored);

    Size size;
    EXPECT_TRUE(near(drawnByNewCatalogue(&size), blue));
    EXPECT_EQ(size.height, 10.5);
}

TEST_F(PictureCacheTest, EntriesThatDoNotFitThePictureAreNotUsed) {
    struct Case {
        const char* name;
        std::function<void(PictureCacheTest&)> spoil;
        Rgba expected;
    };
    // Editing the file must lead to the new blue, while a damaged entry must give way to the red
    // still in the file. The raster of another kind holds 3200 bytes for 40 by 20 pixels at four
    // bytes each plus 16 more, so unlike the truncated one it is not too short for its pixels.
    const Case cases[] = {
        {"edited picture", [](PictureCacheTest& t) { t.writePicture(picture("#0000FF")); }, blue},
        {"truncated raster", [](PictureCacheTest& t) { fs::resize_file(t.onlyEntry(".argb"), 100); }, red},
        {"raster of another kind",
         [](PictureCacheTest& t) { std::ofstream(t.onlyEntry(".argb"), std::ios::binary) << std::string(16 + 40 * 20 * 4, 'x'); },
         red},
        {"unreadable size", [](PictureCacheTest& t) { std::ofstream(t.onlyEntry(".size")) << "wide tall"; }, red},
    };
    for (const Case& c : cases) {
        // Each round starts without entries and with the red picture, so what one case spoiled
        // does not reach the next.
        fs::remove_all(cache);
        writePicture(picture("#FF0000"));
        ASSERT_TRUE(near(drawnByNewCatalogue(), red)) << c.name;
        c.spoil(*this);
        Size size;
        EXPECT_TRUE(near(drawnByNewCatalogue(&size), c.expected)) << c.name;
        EXPECT_EQ(size, (Size{20, 10})) << c.name;
    }
}

TEST_F(PictureCacheTest, EachPictureKeepsOneRasterTheFirstSizeARunDraws) {
    auto rasters = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(cache))
            if (entry.path().extension() == ".argb") names.push_back(entry.path().filename().string());
        return names;
    };
    // One call stands for one run: a single catalogue draws the picture at each width in turn.
    auto drawSizes = [&](std::initializer_list<double> widths) {
        AssetCatalog assets(dir / "assets", cache);
        const SvgImage* box = assets.image("box");
        for (double width : widths) {
            Surface surface({width, 10}, 1);
            Canvas canvas(surface);
            canvas.drawImage(*box, {{0, 0}, {width, 10}});
        }
    };
    drawSizes({20, 30, 40}); // a window being resized
    auto first = rasters();
    ASSERT_EQ(first.size(), 1u);
    // The name carries the raster's pixel size. Of the widths 20, 30 and 40 only the first was
    // stored.
    EXPECT_NE(first[0].find("-20x10."), std::string::npos) << first[0];
    // A new run that first draws at 30 must replace the stored raster, not add a second one.
    drawSizes({30});
    auto later = rasters();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NE(later[0].find("-30x10."), std::string::npos) << later[0];
}

TEST_F(PictureCacheTest, APictureThatDoesNotParseIsMissingAndLeavesNoEntries) {
    writePicture("<svg not really");
    EXPECT_EQ(drawnByNewCatalogue(), colors::clear);
    // Passes whether the cache folder was never made or was made and left empty.
    EXPECT_FALSE(fs::exists(cache) && !fs::is_empty(cache));
}

} // namespace
} // namespace ui::draw
