/*
 * Tests the decoding of reply text into typed records, which either yields the full list or fails
 * with a description of the fault. A shared helper checks each record type by giving every key its
 * own name as value and then leaving out one key at a time. The remaining tests cover order,
 * unknown keys, the empty list, and a table of faulty replies with the words their descriptions
 * must contain.
 */
#include "service/ReplyDecoding.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using nlohmann::json;

// A reply element whose every value is its own key's name.
json selfNamed(const std::vector<std::string>& keys) {
    json element = json::object();
    for (const auto& key : keys) element[key] = key;
    return element;
}

// Each record reads every listed key into its own field, and fails without any one of them.
template <class Record>
void expectKeys(const std::vector<std::string>& keys, const Record& selfNamedRecord) {
    // The failure trace names the first and last key, which tells the record types apart, since
    // the helper runs for several in one test.
    SCOPED_TRACE(keys.front() + " ... " + keys.back());
    // The element is wrapped in an array because a reply must be an array at its top level.
    const auto whole = decodeReply<Record>(json::array({selfNamed(keys)}).dump());
    ASSERT_TRUE(whole) << whole.error().description;
    // No two values are alike, so a field filled from the wrong key shows up as a mismatch.
    EXPECT_THAT(whole.records(), ElementsAre(selfNamedRecord));

    for (const auto& key : keys) {
        // Built anew on each round so that exactly one key is missing at a time.
        json element = selfNamed(keys);
        element.erase(key);
        const auto lacking = decodeReply<Record>(json::array({element}).dump());
        ASSERT_FALSE(lacking) << key;
        // The quotes are part of the search: without them the key no would also be found in no2,
        // and id in userid.
        EXPECT_THAT(lacking.error().description, HasSubstr("\"" + key + "\""));
    }
}

TEST(ReplyDecodingTest, EveryRecordReadsEachFieldFromTheKeyOfItsName) {
    // The second list fills the record by position, so it must follow the order of the fields in
    // the struct. A field added to a record needs its name in both lists.
    expectKeys<LoginModel>({"userid", "fullname", "phonenumber", "emailaddress", "dateofbirth", "gender",
                            "registerdate", "scode", "messageresponse"},
                           {"userid", "fullname", "phonenumber", "emailaddress", "dateofbirth", "gender",
                            "registerdate", "scode", "messageresponse"});
    expectKeys<AlertModel>({"id", "message"}, {"id", "message"});
    expectKeys<AirQualityData>({"id", "aqi", "co", "no", "no2", "o3", "so2", "pm25", "pm10", "nh3"},
                               {"id", "aqi", "co", "no", "no2", "o3", "so2", "pm25", "pm10", "nh3"});
    expectKeys<WeatherData>({"id", "temp", "humid", "wind", "uv", "pollen"},
                            {"id", "temp", "humid", "wind", "uv", "pollen"});
    expectKeys<NotificationModel>({"id", "userid", "topic", "message", "readmessage", "posteddate"},
                                  {"id", "userid", "topic", "message", "readmessage", "posteddate"});
    expectKeys<ProfileMedDetailsModel>(
        {"id", "userid", "conditionstatus", "conditionname", "emergencycontact", "phonenumber", "relationship",
         "weight", "height", "smokerstatus", "smoker", "moredetails", "scode", "messageresponse"},
        {"id", "userid", "conditionstatus", "conditionname", "emergencycontact", "phonenumber", "relationship",
         "weight", "height", "smokerstatus", "smoker", "moredetails", "scode", "messageresponse"});
    expectKeys<ProfileMedModel>({"id", "conditionstatus", "conditionname"},
                                {"id", "conditionstatus", "conditionname"});
    expectKeys<ProfileSubModel>({"id", "type", "package", "status"}, {"id", "type", "package", "status"});
}

TEST(ReplyDecodingTest, RecordsKeepArrayOrderAndIgnoreExtraKeysAndKeyOrder) {
    const auto reply = decodeReply<AlertModel>(
        R"([{"message":"Saved","id":"1","extra":42,"nested":{"a":[1]}}, {"id":"0","message":"Zoë \u00e9"}])");
    ASSERT_TRUE(reply) << reply.error().description;
    EXPECT_THAT(reply.records(), ElementsAre(AlertModel{"1", "Saved"}, AlertModel{"0", "Zoë é"}));
}

TEST(ReplyDecodingTest, AnEmptyArrayIsAnEmptyList) {
    // Spaces around and inside the array do not matter, and a list without records counts as
    // success.
    const auto reply = decodeReply<NotificationModel>(" [ ] ");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply.records().empty());
}

TEST(ReplyDecodingTest, AnyFaultFailsTheWholeReplyAndSaysWhereItIs) {
    // A complete element with the ten keys, used to build cases where the fault lies elsewhere.
    const std::string good = R"({"id":"1","aqi":"2","co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"})";
    // Elements are counted from 0, so a good element followed by a faulty one is reported as
    // Element 1, and the good one is lost with it. Numbers such as 1e400 lie beyond the range of a
    // double, about 1.8e308, and are reported as invalid JSON even where text was expected.
    const struct {
        const char* what;
        std::string body;
        std::vector<std::string> described;
    } cases[] = {
        {"a number instead of text", R"([{"id":"1","aqi":2,"co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])",
         {"Element 0", "\"aqi\"", "number"}},
        {"null instead of text", R"([{"id":null,"aqi":"2","co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])",
         {"Element 0", "\"id\"", "null"}},
        {"a boolean instead of text", R"([{"id":"1","aqi":"2","co":true,"no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])",
         {"\"co\"", "boolean"}},
        {"an object instead of an array", good, {"top level", "object"}},
        {"a key differing only in case", R"([{"id":"1","AQI":"2","co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])",
         {"Element 0", "\"aqi\"", "not found"}},
        {"a faulty second element", "[" + good + R"(,{"id":"2"}])", {"Element 1", "\"aqi\"", "not found"}},
        {"an element that is not an object", "[" + good + R"(,"text"])", {"Element 1", "object", "string"}},
        {"null instead of the array", "null", {"top level", "null"}},
        {"not JSON at all", "<html>502 Bad Gateway</html>", {"not valid JSON"}},
        {"an empty body", "", {"not valid JSON"}},
        {"a truncated array", "[" + good, {"not valid JSON"}},
        {"a number too large for a double", "[1e400]", {"not valid JSON", "1e400"}},
        {"such a number inside an element", "[" + good + R"(,{"id":"2","aqi":-1e999}])", {"not valid JSON"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = decodeReply<AirQualityData>(c.body);
        ASSERT_FALSE(reply);
        // A failed reply holds the error in place of the list, so asking for records throws.
        // Callers have to test the reply first.
        EXPECT_THROW(reply.records(), std::bad_variant_access) << "no records survive a fault";
        // Only these parts are looked for, so the rest of the wording may change without breaking
        // the test.
        for (const auto& part : c.described) EXPECT_THAT(reply.error().description, HasSubstr(part));
    }
}

} // namespace
} // namespace nimbora
