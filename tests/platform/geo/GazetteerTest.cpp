#include "Sqlite.hpp"
#include "geo/Gazetteer.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct ForwardCase {
    const char* text;
    const char* name;
    const char* country; // ISO code
    const char* admin;
};

class GazetteerTest : public ::testing::Test {
protected:
    geo::Gazetteer gazetteer;
};

TEST_F(GazetteerTest, ForwardFindsTheLargestExactMatchFirst) {
    const ForwardCase cases[] = {
        {"Nairobi", "Nairobi", "KE", "Nairobi County"},
        {"London", "London", "GB", "England"},
        {"Zurich", "Zürich", "CH", "Zurich"}, // diacritics folded
        {"zürich", "Zürich", "CH", "Zurich"},
        {"SAINT ETIENNE", "Saint-Étienne", "FR", "Auvergne-Rhône-Alpes"}, // punctuation folded too
        {"Lond", "London", "GB", "England"}, // a prefix finds the largest place it starts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = gazetteer.forward(c.text, "en_US");
        ASSERT_FALSE(found.error);
        ASSERT_FALSE(found.placemarks.empty());
        const auto& first = found.placemarks.front();
        EXPECT_EQ(first.name, c.name);
        EXPECT_EQ(first.locality, c.name);
        EXPECT_EQ(first.isoCountryCode, c.country);
        EXPECT_EQ(first.administrativeArea, c.admin);
        EXPECT_TRUE(first.location);
        EXPECT_FALSE(first.postalCode);
    }
}

TEST_F(GazetteerTest, ForwardRanksLondonEnglandBeforeLondonOntario) {
    const auto found = gazetteer.forward("London", "en_US");
    ASSERT_GE(found.placemarks.size(), 2u);
    EXPECT_EQ(found.placemarks[0].country, "United Kingdom");
    EXPECT_NEAR(found.placemarks[0].location->coordinate().latitude, 51.5085, 1e-3);
    EXPECT_EQ(found.placemarks[1].administrativeArea, "Ontario");
    EXPECT_EQ(found.placemarks[1].country, "Canada");
    EXPECT_LE(found.placemarks.size(), 10u);
}

TEST_F(GazetteerTest, ExactNamesComeBeforePrefixesAndPrefixesBeforeInnerWords) {
    // New York City (8M) and North York (636k) are larger than York, England (154k).
    const auto york = gazetteer.forward("York", "en_US");
    ASSERT_GE(york.placemarks.size(), 3u);
    EXPECT_EQ(york.placemarks[0].name, "York");
    EXPECT_EQ(york.placemarks[0].isoCountryCode, "GB");
    EXPECT_EQ(york.placemarks[1].name, "York");
    EXPECT_EQ(york.placemarks[1].isoCountryCode, "US");
    for (const auto& p : york.placemarks)
        EXPECT_EQ(p.name->rfind("York", 0), 0u) << *p.name << " ranks among names that start with the text";

    // With no name starting so, a word inside a name is found.
    const auto rio = gazetteer.forward("janeiro", "en_US");
    ASSERT_FALSE(rio.placemarks.empty());
    EXPECT_EQ(rio.placemarks[0].name, "Rio de Janeiro");
}

TEST_F(GazetteerTest, ShortPrefixesKeepTheRankingAmongManyMatches) {
    // Hundreds to thousands of names match each text; the ten given are the best of all of them.
    const struct {
        const char* text;
        std::vector<std::string> placemarks; // name and country code
    } cases[] = {
        {"san", // the small exact name before the large ones that start with it
         {"San ML", "Santiago CL", "Santo Domingo DO", "Sanaa YE", "San Antonio US", "San Diego US",
          "Santa Cruz de la Sierra BO", "Santiago de los Caballeros DO", "San Jose US", "San Francisco US"}},
        {"lon",
         {"London GB", "Long Beach US", "Londrina BR", "London CA", "Longueuil CA", "Loni IN",
          "Long Xuyên VN", "Longfeng CN", "Longjing CN", "Longjiang CN"}},
        {"hol", // two exact names of no recorded population
         {"Hol NO", "Hol NO", "Holguín CU", "Hollywood US", "H̱olon IL", "Hollywood US", "Holloway GB",
          "Holyoke US", "Hollister US", "Holland US"}},
        {"jea", // five names start with the text, the rest have it as an inner word
         {"Jeannette US", "Jeanerette US", "Jean-Rabel HT", "Jean Lafitte US", "Jeanménil FR",
          "Saint-Jean-sur-Richelieu CA", "Saint-Jean-de-Braye FR", "Saint-Jean-de-la-Ruelle FR",
          "Saint-Jean-de-Luz FR", "Saint-Jean-de-Maurienne FR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = gazetteer.forward(c.text, "en_US");
        std::vector<std::string> placemarks;
        for (const auto& p : found.placemarks)
            placemarks.push_back(p.name.value_or("") + " " + p.isoCountryCode.value_or(""));
        EXPECT_EQ(placemarks, c.placemarks);
    }
    // Places of equal population come in the order of their ids: Hol in Nordland, then in Buskerud.
    const auto hol = gazetteer.forward("hol", "en_US");
    ASSERT_GE(hol.placemarks.size(), 2u);
    EXPECT_NEAR(hol.placemarks[0].location->coordinate().latitude, 68.549, 1e-3);
    EXPECT_NEAR(hol.placemarks[1].location->coordinate().latitude, 60.615, 1e-3);
}

TEST_F(GazetteerTest, GroupsComeInOrderWhereRankOrderMixesThem) {
    // In each case larger places of a later group outrank earlier ones: the exact name first, then
    // names that start with the text, then the rest, larger first within each.
    const struct {
        const char* text;
        std::vector<std::string> placemarks; // name, area
    } cases[] = {
        {"amaro", // ten names have the word, as many as are listed
         {"Amaro, Friuli Venezia Giulia", "Amaroo, Australian Capital Territory", "Amaroni, Calabria",
          "Santo Amaro, Bahia", "Santo Amaro da Imperatriz, Santa Catarina",
          "Santo Amaro das Brotas, Sergipe", "Pedro Amaro, Morelos", "Antonio Amaro, Durango",
          "San Amaro, Galicia", "El Plateado de Joaquín Amaro, Zacatecas"}},
        {"besse", // eleven: the exact name is the smallest of them
         {"Besse, Kebbi", "Bessemer, Alabama", "Bessemer City, North Carolina", "Bessèges, Occitanie",
          "Bessé-sur-Braye, Pays de la Loire", "Bessenay, Auvergne-Rhône-Alpes",
          "Besse-sur-Issole, Provence-Alpes-Côte d'Azur", "Bessemer, Michigan",
          "Besse-et-Saint-Anastaise, Auvergne-Rhône-Alpes", "Bessemer, Pennsylvania"}},
        {"London, US", // New London, Connecticut outranks Londonderry and Londontowne
         {"London, Ohio", "London, Kentucky", "London, California", "London, Arkansas",
          "Londonderry, New Hampshire", "Londontowne, Maryland", "Londonderry, Vermont",
          "New London, Connecticut", "New London, Wisconsin", "New London, Ohio"}},
        {"lond, ca", // the code of Canada, or the start of California, Catamarca and Eastern Cape
         {"London, Ontario", "Londres, Catamarca", "London, California", "East London, Eastern Cape"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> placemarks;
        for (const auto& p : gazetteer.forward(c.text, "en_US").placemarks)
            placemarks.push_back(p.name.value_or("") + ", " + p.administrativeArea.value_or(""));
        EXPECT_EQ(placemarks, c.placemarks);
    }
}

TEST_F(GazetteerTest, TrailingWordsMayNameTheAreaOrCountry) {
    const struct {
        const char* text;
        const char* locale;
        const char* country;
        const char* admin;
    } cases[] = {
        {"London, Ontario", "en_US", "CA", "Ontario"},
        {"london ont", "en_US", "CA", "Ontario"}, // the last word may be cut short
        {"London, England", "en_US", "GB", "England"},
        {"Paris, France", "en_US", "FR", "Île-de-France"},
        {"Paris Frankreich", "de_DE", "FR", "Île-de-France"}, // the country in the locale
        {"Paris, US", "en_US", "US", nullptr},                // or by its code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = gazetteer.forward(c.text, c.locale);
        ASSERT_FALSE(found.placemarks.empty());
        for (const auto& p : found.placemarks)
            EXPECT_EQ(p.isoCountryCode, c.country);
        if (c.admin) {
            EXPECT_EQ(found.placemarks.front().administrativeArea, c.admin);
        }
    }
    EXPECT_TRUE(gazetteer.forward("London, Atlantis", "en_US").error);
}

TEST_F(GazetteerTest, ForwardWithoutAMatchIsAnError) {
    // Texts that would be FTS5 syntax if passed through are plain words here: read as a query,
    // the second would find London.
    for (const char* text : {"", "   ", "Xqzzyvw", "London\" OR \"Paris", "NEAR(Xq Zz)", "*", "\"", "-'^:"}) {
        SCOPED_TRACE(text);
        const auto found = gazetteer.forward(text, "en_US");
        ASSERT_TRUE(found.placemarks.empty());
        ASSERT_TRUE(found.error);
        EXPECT_EQ(found.error->description(), "Error Domain=kCLErrorDomain Code=8 \"(null)\"");
    }
}

TEST_F(GazetteerTest, ReverseGivesTheTownNotItsDistrict) {
    // Lambeth, a district, is nearer to this point than the centre of London.
    const auto found = gazetteer.reverse({51.5, -0.12}, "en_GB");
    ASSERT_FALSE(found.error);
    ASSERT_EQ(found.placemarks.size(), 1u);
    const auto& p = found.placemarks.front();
    EXPECT_EQ(p.locality, "London");
    EXPECT_EQ(p.name, "London");
    EXPECT_EQ(p.administrativeArea, "England");
    EXPECT_EQ(p.isoCountryCode, "GB");
    EXPECT_EQ(p.country, "United Kingdom");
    EXPECT_FALSE(p.postalCode);
}

TEST_F(GazetteerTest, ReverseFarFromTownsHasNoLocality) {
    struct Case {
        geo::Coordinate at;
        const char* country;
    };
    const Case cases[] = {
        {{-24.5, 133.5}, "AU"},   // outback, about 95 km from the nearest town
        {{-16.8, -179.99}, "FJ"}, // the nearest town lies across the antimeridian
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        const auto found = gazetteer.reverse(c.at, "en_US");
        ASSERT_FALSE(found.error);
        ASSERT_EQ(found.placemarks.size(), 1u);
        EXPECT_FALSE(found.placemarks[0].locality);
        EXPECT_EQ(found.placemarks[0].isoCountryCode, c.country);
        EXPECT_TRUE(found.placemarks[0].name);
        ASSERT_TRUE(found.placemarks[0].location);
        EXPECT_EQ(found.placemarks[0].location->coordinate(), c.at) << "not the far town's position";
    }
}

TEST_F(GazetteerTest, ReverseInTheOceanIsAnError) {
    for (geo::Coordinate at : {geo::Coordinate{0, -30}, geo::Coordinate{-60, 170}, geo::Coordinate{90, 0}}) {
        const auto found = gazetteer.reverse(at, "en_US");
        EXPECT_TRUE(found.placemarks.empty());
        ASSERT_TRUE(found.error);
        EXPECT_EQ(found.error->code(), geo::ErrorCode::geocodeFoundNoResult);
    }
}

TEST_F(GazetteerTest, CountryNamesFollowTheLocale) {
    const struct {
        const char* locale;
        const char* country;
    } cases[] = {{"en_US", "Switzerland"}, {"de_DE", "Schweiz"}, {"fr_FR", "Suisse"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto found = gazetteer.reverse({47.37, 8.55}, c.locale);
        ASSERT_EQ(found.placemarks.size(), 1u);
        EXPECT_EQ(found.placemarks[0].locality, "Zürich");
        EXPECT_EQ(found.placemarks[0].country, c.country);
    }
}

TEST(GazetteerFileTest, TheNameIndexHoldsEveryFoldedNameAsItsWords) {
    // A search that finds few names sorts them by their folded text, which agrees with the index's
    // phrase queries only while the index keeps each folded word whole and unchanged.
    geo::sqlite::Database db(geo::Gazetteer::defaultPath().string(), false);
    db.execute("CREATE VIRTUAL TABLE temp.name_word USING fts5vocab(main, place_name, instance)");
    geo::sqlite::Statement words(db, "SELECT p.search_rank, p.folded, w.term FROM temp.name_word w"
                                     " JOIN place p ON p.search_rank = w.doc ORDER BY w.doc, w.offset");
    std::map<long long, std::pair<std::string, std::string>> names; // folded, the index's words
    while (words.step()) {
        auto& [folded, indexed] = names[words.integer(0)];
        folded = words.text(1).value_or("");
        indexed += (indexed.empty() ? "" : " ") + words.text(2).value_or("");
    }
    geo::sqlite::Statement places(db, "SELECT count(*) FROM place");
    ASSERT_TRUE(places.step());
    EXPECT_EQ(names.size(), std::size_t(places.integer(0))) << "names the index holds no word of";
    int differing = 0;
    for (const auto& [rank, name] : names)
        if (name.first != name.second && ++differing <= 5)
            ADD_FAILURE() << "place " << rank << ": '" << name.first << "' indexed as '" << name.second
                          << "'";
    EXPECT_EQ(differing, 0);
}

TEST(GazetteerFileTest, AMissingOrForeignFileIsReported) {
    const auto dir = std::filesystem::temp_directory_path() / ("geo-gazetteer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_THROW(geo::Gazetteer(dir / "absent.sqlite"), geo::GazetteerUnavailable);
    std::ofstream(dir / "garbage.sqlite") << "not a database";
    EXPECT_THROW(geo::Gazetteer(dir / "garbage.sqlite"), geo::GazetteerUnavailable);
    std::filesystem::remove_all(dir);
}

TEST(GazetteerFileTest, TheEnvironmentOverridesTheBuiltFile) {
    const auto built = geo::Gazetteer::defaultPath();
    EXPECT_TRUE(std::filesystem::is_regular_file(built)) << built;
    ::setenv("NIMBORA_GAZETTEER", "/nonexistent/gazetteer.sqlite", 1);
    EXPECT_EQ(geo::Gazetteer::defaultPath(), "/nonexistent/gazetteer.sqlite");
    EXPECT_THROW(geo::Gazetteer{}, geo::GazetteerUnavailable);
    ::unsetenv("NIMBORA_GAZETTEER");
    EXPECT_EQ(geo::Gazetteer::defaultPath(), built);
}

} // namespace
