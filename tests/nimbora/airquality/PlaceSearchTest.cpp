/*
 * Takes the place search from typed text to pin and sheet, mostly through the drawn screen; the
 * last two tests call handleGeocodeResult and formatAddress directly. A found place moves the map,
 * sets the pin and opens the sheet, which then fetches its readings. A search without a result
 * leaves all of that alone. The map region is shared: the first device position centres it once,
 * and later searches move the same region.
 */
#include "PlacesTestSupport.hpp"
#include "airquality/SearchLocationView.hpp"
#include "foundation/NumberText.hpp"
#include "geo/SimulatedDevice.hpp"

namespace nimbora::testing {
namespace {

class PlaceSearchTest : public PlacesTest {
protected:
    void SetUp() override {
        PlacesTest::SetUp();
        storeUser("42");
    }

    const ui::MapProps& map() const {
        return host->find({.role = ui::Role::map}).element().props<ui::MapProps>();
    }
    // Returns a copy, so a region saved before a step can be compared with the one after it.
    ui::MapRegion region() const { return map().region.get(); }

    // Clears the field first, so that a second search does not carry the earlier text, and settles
    // at the end because the result arrives after the tap.
    void search(const std::string& text) {
        host->clear({.placeholder = "Search location"});
        host->type({.placeholder = "Search location"}, text);
        host->tap({.text = "Search"});
        host->settle();
    }
    // The Close button stands for the sheet, as it is on screen only while the sheet is.
    bool sheetShown() const { return host->exists({.text = "Close"}); }
};

TEST_F(PlaceSearchTest, StartsAtTheFixedRegionThenCentresOnceOnTheDevice) {
    geo::device::setAuthorization(geo::AuthorizationStatus::denied);
    showRendered(ui::view<SearchLocationView>());
    EXPECT_EQ(region(), (ui::MapRegion{{37.7749, -122.4194}, {0.05, 0.05}}));
    EXPECT_TRUE(map().annotations.empty());
    EXPECT_FALSE(sheetShown());

    // Permission is given only after the screen has appeared, so the fix must still arrive without
    // showing the screen again.
    geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
    host->settle();
    moveTo(51.5, -0.12); // updates were started on appear; the first fix centres the map and stops them
    EXPECT_EQ(region(), (ui::MapRegion{{51.5, -0.12}, {0.05, 0.05}}));
    // A second fix must not pull the map away from where it was centred.
    moveTo(48.85, 2.35);
    EXPECT_EQ(region().center, (ui::MapCoordinate{51.5, -0.12}));
}

TEST_F(PlaceSearchTest, FoundPlaceGetsAPinAndASheetThatFetchesItsReadings) {
    showRendered(ui::view<SearchLocationView>());
    moveTo(51.5, -0.12);
    host->tap({.placeholder = "Search location"});
    search("Paris");
    ASSERT_TRUE(sheetShown());
    ui::MapRegion r = region();
    // The exact coordinates are the geocoder's own, so they are checked loosely here; pin and
    // request are then compared exactly with the centre found.
    EXPECT_NEAR(r.center.latitude, 48.85, 0.05);
    EXPECT_NEAR(r.center.longitude, 2.35, 0.05);
    EXPECT_EQ(r.span, (ui::MapSpan{0.05, 0.05})); // the zoom is kept
    ASSERT_EQ(map().annotations.size(), 1u);
    EXPECT_EQ(map().annotations[0].coordinate, r.center);
    EXPECT_EQ(map().annotations[0].tint, ui::Color::blue());
    EXPECT_TRUE(host->exists({.text = "Paris"}));

    auto fetches = requestsTo(airQualityPath);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].query, "lat=" + foundation::numberText(r.center.latitude) +
                                    "&lon=" + foundation::numberText(r.center.longitude));
    snapshot("search-pin");
}

TEST_F(PlaceSearchTest, SearchesThatFindNothingChangeNothing) {
    showRendered(ui::view<SearchLocationView>());
    const ui::MapRegion start = region();
    // Taps directly, because the helper would type a text first.
    host->tap({.text = "Search"}); // empty field
    for (const char* text : {"   ", "Qqzxvbnm Nowhere"})
        search(text);
    EXPECT_EQ(region(), start);
    EXPECT_TRUE(map().annotations.empty());
    EXPECT_FALSE(sheetShown());
    // Finding nothing is not reported on the console either.
    EXPECT_TRUE(console().empty());
}

TEST_F(PlaceSearchTest, ReturnInTheFieldStartsNoSearch) {
    showRendered(ui::view<SearchLocationView>());
    host->type({.placeholder = "Search location"}, "Paris");
    // Only the Search button starts a search; the Return key does not.
    host->submit({.placeholder = "Search location"});
    host->settle();
    EXPECT_FALSE(sheetShown());
}

TEST_F(PlaceSearchTest, TapOutsideHidesTheSheetKeepsThePinAndANewSearchFetchesAgain) {
    showRendered(ui::view<SearchLocationView>());
    search("Paris");
    ASSERT_TRUE(sheetShown());
    // Tells whether a location provider has printed a position since the console was last cleared.
    auto followed = [this] {
        for (const std::string& line : console())
            if (line.starts_with("Latitude: "))
                return true;
        return false;
    };
    moveTo(47.37, 8.54);
    EXPECT_TRUE(followed()); // the shown sheet's provider reports the device
    host->tap({.role = ui::Role::map});
    host->settle();
    EXPECT_FALSE(sheetShown());
    EXPECT_EQ(map().annotations.size(), 1u);
    // The lines from the first move would otherwise make the next check see a provider still at
    // work.
    host->clearConsole();
    moveTo(48.2, 16.37);
    EXPECT_FALSE(followed()); // the hidden sheet's provider follows the device no more

    search("Lyon");
    EXPECT_TRUE(host->exists({.text = "Lyon"}));
    // One fetch for Paris and one for Lyon: the sheet was hidden in between, so the second search
    // opens a new one.
    EXPECT_EQ(requestsTo(airQualityPath).size(), 2u);
    host->tap({.text = "Close"});
    host->settle();
    EXPECT_FALSE(sheetShown());
}

TEST_F(PlaceSearchTest, SearchWhileShownRenamesTheSheetWithoutFetching) {
    showRendered(ui::view<SearchLocationView>());
    search("Paris");
    search("Lyon");
    EXPECT_TRUE(host->exists({.text = "Lyon"}));
    EXPECT_FALSE(host->exists({.text = "Paris"}));
    // The sheet stayed open, so the second search only changes its name and the count remains at
    // one.
    EXPECT_EQ(requestsTo(airQualityPath).size(), 1u);
}

TEST_F(PlaceSearchTest, OnlyTheFirstPlacemarkCountsAndANamelessOneIsUnknown) {
    showRendered(ui::EmptyView());
    SearchLocationView screen; // a value outside the toolkit keeps its state in free slots
    const geo::Placemark noLocation{.name = "Nowhere"};
    const geo::Placemark paris{.name = "Paris", .location = geo::Location{48.85, 2.35}};
    // The first placemark has no location, so the whole result is dropped even though the second
    // one could be shown. An error and an empty list, tried next, must have the same effect.
    screen.handleGeocodeResult(std::vector{noLocation, paris}, std::nullopt);
    screen.handleGeocodeResult(std::nullopt, geo::Error(geo::ErrorCode::geocodeFoundNoResult));
    screen.handleGeocodeResult(std::vector<geo::Placemark>{}, std::nullopt);
    EXPECT_FALSE(screen.locationDetails->has_value());
    EXPECT_FALSE(screen.searchedLocationCoordinate->has_value());
    EXPECT_FALSE(*screen.isBottomSheetVisible);
    EXPECT_EQ(screen.locationManager->region->center, (ui::MapCoordinate{37.7749, -122.4194}));

    // The name is missing but town and country are set: the name falls back to "Unknown", while
    // the address is still built.
    const geo::Placemark nameless{
        .locality = "Lyon", .country = "France", .location = geo::Location{45.76, 4.84}};
    screen.handleGeocodeResult(std::vector{nameless}, std::nullopt);
    ASSERT_TRUE(screen.locationDetails->has_value());
    EXPECT_EQ((*screen.locationDetails)->name, "Unknown");
    EXPECT_EQ((*screen.locationDetails)->address, "Lyon, France");
    EXPECT_TRUE(*screen.isBottomSheetVisible);
    // Only the centre moves; the span stays at its start value.
    EXPECT_EQ(screen.locationManager->region.get(), (ui::MapRegion{{45.76, 4.84}, {0.05, 0.05}}));
    EXPECT_TRUE(console().empty());
}

TEST(FormatAddress, JoinsThePresentFieldsInOrder) {
    struct Case {
        geo::Placemark placemark;
        std::string address;
    };
    // Absent fields leave no separator behind, so a placemark without any gives an empty text. The
    // full case fixes the order: street, town, region, postal code, country.
    const Case cases[] = {
        {{.locality = "Paris", .country = "France"}, "Paris, France"},
        {{}, ""},
        {{.thoroughfare = "Rue de Rivoli",
          .locality = "Paris",
          .administrativeArea = "Île-de-France",
          .postalCode = "75001",
          .country = "France"},
         "Rue de Rivoli, Paris, Île-de-France, 75001, France"},
        {{.locality = "", .country = "France"}, ", France"}, // present but empty is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchLocationView::formatAddress(c.placemark), c.address);
}

} // namespace
} // namespace nimbora::testing
