/*
 * Checks that the AQI scale screen draws a fixed table of six bands, and that a device position
 * leads to no air-quality request and no console output. One test compares texts, bar sizes and
 * sampled colours at the default size; the other checks the layout on a narrow screen. The texts
 * are compared character for character, so a change of wording in the view has to be made here as
 * well.
 */
#include "airquality/ScaleView.hpp"

#include "PlacesTestSupport.hpp"

#include <array>

namespace nimbora::testing {
namespace {

struct BandText {
    const char* name;
    const char* range;
    const char* advisory;
};

// The order matters: bars, colours and heights below are matched to these rows by index.
constexpr std::array<BandText, 6> bands{{
    {"Good", "0 - 50", "None"},
    {"Moderate", "51 - 100",
     "Usually sensitive individual should consider limiting prolonged outdoor exertion."},
    {"Unhealthy for Sensitive Groups", "101 - 150",
     "Children, active adults, and people with respiratory disease, such as asthma, should limit pronged "
     "outdoor "
     "exertion."},
    {"Unhealthy", "151 - 200",
     "Children, active adults, and people with respiratory disease, such as asthma, should avoid outdoor "
     "exertion;everyone else should limit prolonged outdoor exertion."},
    {"Very Unhealthy", "201 - 300", "Heath alert: The risk of health effects is increased for everyone."},
    {"Hazardous", "Above 300",
     "Health warning of emergency conditions: everyone is more likely to be affected."},
}};

ui::Node scale() {
    return ui::view<ScaleView>(std::make_shared<SQliteLogin>());
}

class ScaleViewTest : public PlacesTest {};

TEST_F(ScaleViewTest, ShowsTheFixedTableWhateverHappens) {
    showRendered(scale());
    moveTo(51.5, -0.12);
    // The texts are expected in reading order: title, column heads, then each row from left to
    // right.
    std::vector<std::string> expected{"The AQI Index Scale", "Name", "Index Value", "Advisory"};
    for (const BandText& band : bands) {
        expected.insert(expected.end(), {band.name, band.range, band.advisory});
    }
    EXPECT_EQ(texts(), expected);
    EXPECT_TRUE(requestsTo(airQualityPath).empty());
    EXPECT_TRUE(console().empty());
    EXPECT_EQ(host->find({.text = "The AQI Index Scale"}).foregroundColor(), ui::Color::white());
    EXPECT_EQ(host->find({.text = "Name"}).font().weight, ui::FontWeight::bold);

    // The six bars, left of the name column, in their band colours (2x snapshot, sampled).
    std::string png = snapshot("scale");
    auto bars = host->findAll({.role = ui::Role::shape});
    // This counts every shape on the screen, so another one added to the view would break the test
    // and shift the indices below.
    ASSERT_EQ(bars.size(), 6u);
    const std::array<std::uint32_t, 6> colours{0x34C759, 0xFFCC00, 0xFF9500, 0xFF3B30, 0x8F3F97, 0x7E0023};
    const std::array<double, 6> heights{38, 125, 195, 260, 125, 150};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ui::Rect bar = bars[i].frame();
        EXPECT_EQ(bar.size.width, 20);
        EXPECT_EQ(bar.size.height, heights[i]);
        EXPECT_LT(bar.maxX(), host->find({.text = bands[i].name}).frame().minX());
        // A bar that ends below the 852-point screen is not sampled. The heights alone add up to
        // 893, so the last bar never fits.
        if (bar.maxY() < 852) {
            // Samples the middle of the bar, two points below its top edge, to stay off the
            // border.
            EXPECT_EQ(pixelAt(png, bar.midX(), bar.minY() + 2), colours[i]) << bands[i].name;
        }
    }
}

TEST_F(ScaleViewTest, AdvisoriesWrapWithinTheirCellsOnANarrowScreen) {
    showRendered(scale(), {320, 852});
    ui::Rect advisory = host->find({.text = bands[3].advisory}).frame();
    ui::Rect range = host->find({.text = bands[3].range}).frame();
    EXPECT_GT(advisory.minX(), range.maxX());
    EXPECT_LE(advisory.maxX(), 320);
    // The threshold is 51 points, more than three lines of 17, so an advisory cut to one line
    // would fail.
    EXPECT_GT(advisory.size.height, 3 * 17); // several lines of body text
    EXPECT_TRUE(host->exists({.role = ui::Role::scrollView}));
}

} // namespace
} // namespace nimbora::testing
