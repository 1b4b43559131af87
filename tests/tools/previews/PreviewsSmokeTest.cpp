// Runs the previews program into a folder of its own and looks at what it wrote.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Every screen and state the previews promise.
const std::vector<std::string> expected = {
    "login", "login-alert-empty-email", "registration-gender-picker", "registration-filled", "reset",
    "dashboard-header", "dashboard-indoor", "dashboard-advice", "dashboard-weather", "side-menu",
    "scale", "scale-end", "tips", "map-place-sheet", "map-place", "notifications", "profile",
    "profile-end", "personal-details", "medical-form", "medical-form-end", "medical-condition-picker",
    "medical-relationship-picker", "medical-smoking-status-picker", "subscriptions-premium",
    "subscriptions-package-picker"};

// The dashboard's content scrolls only so far: the last cards may all end at the same offset.
const std::set<std::string> sameScrollEnd = {"dashboard-indoor", "dashboard-advice", "dashboard-weather"};

using Png = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Png load(const std::filesystem::path& file) {
    return Png(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

std::uint32_t pixel(cairo_surface_t* png, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// A grid of samples over the whole picture, row by row.
std::vector<std::uint32_t> samples(cairo_surface_t* png) {
    cairo_surface_flush(png);
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    std::vector<std::uint32_t> found;
    for (int y = h / 40; y < h; y += h / 20)
        for (int x = w / 20; x < w; x += w / 10)
            found.push_back(pixel(png, x, y));
    return found;
}

// Runs the program into a temporary folder; the folder goes when the test ends.
class Previews : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-previews-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int run() const {
        const std::string command = std::string(NIMBORA_PREVIEWS_PROGRAM) + " '" + folder.string() + "' > '" +
                                    (folder / "console.log").string() + "'";
        return std::system(command.c_str());
    }

    std::filesystem::path folder;
};

TEST_F(Previews, everyScreenIsWrittenAt2xWithContentAndEachStateLooksDifferent) {
    ASSERT_EQ(run(), 0) << "see the program's errors above";
    std::map<std::vector<std::uint32_t>, std::string> seen;
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        Png png = load(folder / (name + ".png"));
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS) << "missing or unreadable";
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), 786);
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), 1704);
        // A blank or single-colour picture has one sample colour; a screen has backgrounds, cards,
        // texts and bars.
        const auto grid = samples(png.get());
        EXPECT_GE(std::set<std::uint32_t>(grid.begin(), grid.end()).size(), 4u);
        // A step that changed nothing shows the picture before it again.
        auto [at, added] = seen.emplace(grid, name);
        const bool bothAtScrollEnd = sameScrollEnd.contains(name) && sameScrollEnd.contains(at->second);
        EXPECT_TRUE(added || bothAtScrollEnd) << "shows the same as " << at->second;
    }
}

} // namespace
