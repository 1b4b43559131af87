#include "MainLoop.hpp"
#include "geo/Geocoder.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Its own executable: the geocoder keeps the gazetteers it has opened for the life of the process.
TEST(GeocoderUnavailableTest, AMissingDatabaseCompletesWithAnError) {
    runloop::main().bindToCurrentThread();
    ::setenv("NIMBORA_GAZETTEER", "/nonexistent/gazetteer.sqlite", 1);
    std::optional<geo::Error> error;
    bool called = false;
    geo::Geocoder().geocodeAddressString("London", [&](auto placemarks, auto e) {
        called = true;
        EXPECT_FALSE(placemarks);
        error = e;
    });
    ASSERT_TRUE(runMainUntil([&] { return called; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "Error Domain=kCLErrorDomain Code=2 \"(null)\"");
}

} // namespace
