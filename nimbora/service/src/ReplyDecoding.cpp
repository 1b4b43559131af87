/*
 * Decodes JSON replies into records by means of one table per record type, pairing each key with
 * the member it fills. decodeReply() parses the body, requires an array and passes each element to
 * decodeElement(), which walks the record's table and checks every value. The first fault ends the
 * work and is returned in place of the records, so a caller never sees part of a reply.
 */
#include "service/ReplyDecoding.hpp"

#include <array>
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

namespace nimbora {
namespace {

using nlohmann::json;

// One record field and the JSON key it is read from.
template <class Record>
struct Field {
    const char* key;
    // A pointer to member, so one loop can fill the fields of any record type.
    std::string Record::*member;
};

// Declared without a body: decoding a record type that has no specialisation fails to compile.
template <class Record>
struct FieldTable;

template <>
struct FieldTable<LoginModel> {
    using R = LoginModel;
    // The array size must match the number of entries. Too many do not compile, but too few leave
    // trailing entries with a null key, which decodeElement() would then look up.
    static constexpr std::array<Field<R>, 9> fields{{
        {"userid", &R::userid},
        {"fullname", &R::fullname},
        {"phonenumber", &R::phonenumber},
        {"emailaddress", &R::emailaddress},
        {"dateofbirth", &R::dateofbirth},
        {"gender", &R::gender},
        {"registerdate", &R::registerdate},
        {"scode", &R::scode},
        {"messageresponse", &R::messageresponse},
    }};
};

template <>
struct FieldTable<AlertModel> {
    using R = AlertModel;
    static constexpr std::array<Field<R>, 2> fields{{{"id", &R::id}, {"message", &R::message}}};
};

template <>
struct FieldTable<AirQualityData> {
    using R = AirQualityData;
    static constexpr std::array<Field<R>, 10> fields{{
        {"id", &R::id},
        {"aqi", &R::aqi},
        {"co", &R::co},
        {"no", &R::no},
        {"no2", &R::no2},
        {"o3", &R::o3},
        {"so2", &R::so2},
        {"pm25", &R::pm25},
        {"pm10", &R::pm10},
        {"nh3", &R::nh3},
    }};
};

template <>
struct FieldTable<WeatherData> {
    using R = WeatherData;
    static constexpr std::array<Field<R>, 6> fields{{
        {"id", &R::id},
        {"temp", &R::temp},
        {"humid", &R::humid},
        {"wind", &R::wind},
        {"uv", &R::uv},
        {"pollen", &R::pollen},
    }};
};

template <>
struct FieldTable<NotificationModel> {
    using R = NotificationModel;
    static constexpr std::array<Field<R>, 6> fields{{
        {"id", &R::id},
        {"userid", &R::userid},
        {"topic", &R::topic},
        {"message", &R::message},
        {"readmessage", &R::readmessage},
        {"posteddate", &R::posteddate},
    }};
};

template <>
struct FieldTable<ProfileMedDetailsModel> {
    using R = ProfileMedDetailsModel;
    static constexpr std::array<Field<R>, 14> fields{{
        {"id", &R::id},
        {"userid", &R::userid},
        {"conditionstatus", &R::conditionstatus},
        {"conditionname", &R::conditionname},
        {"emergencycontact", &R::emergencycontact},
        {"phonenumber", &R::phonenumber},
        {"relationship", &R::relationship},
        {"weight", &R::weight},
        {"height", &R::height},
        {"smokerstatus", &R::smokerstatus},
        {"smoker", &R::smoker},
        {"moredetails", &R::moredetails},
        {"scode", &R::scode},
        {"messageresponse", &R::messageresponse},
    }};
};

template <>
struct FieldTable<ProfileMedModel> {
    using R = ProfileMedModel;
    static constexpr std::array<Field<R>, 3> fields{{
        {"id", &R::id},
        {"conditionstatus", &R::conditionstatus},
        {"conditionname", &R::conditionname},
    }};
};

template <>
struct FieldTable<ProfileSubModel> {
    using R = ProfileSubModel;
    static constexpr std::array<Field<R>, 4> fields{{
        {"id", &R::id},
        {"type", &R::type},
        {"package", &R::package},
        {"status", &R::status},
    }};
};

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

// The index counts from zero, so "Element 1" is the second record of the reply.
std::string elementAt(std::size_t index) { return "Element " + std::to_string(index); }

// Fills `record` from one array element, or says what is wrong with it.
template <class Record>
std::optional<DecodingError> decodeElement(const json& element, std::size_t index, Record& record) {
    if (!element.is_object()) {
        return DecodingError{elementAt(index) + ": expected an object but found " + element.type_name() + "."};
    }
    // Fields are checked in table order, which decides the fault reported when there are several.
    // Those before the fault are already written to `record`, so after an error its contents must
    // not be used.
    for (const Field<Record>& field : FieldTable<Record>::fields) {
        const auto value = element.find(field.key);
        // For an AlertModel, the element {"id": "1"} stops here with: Element 0: key "message" not
        // found.
        if (value == element.end()) {
            return DecodingError{elementAt(index) + ": key " + quoted(field.key) + " not found."};
        }
        // Nothing is converted: a number, a boolean or null fails even where its text would be
        // obvious. {"id": 7, "message": "ok"} gives: Element 0, key "id": expected a string but
        // found number.
        if (!value->is_string()) {
            return DecodingError{elementAt(index) + ", key " + quoted(field.key) + ": expected a string but found " +
                                 value->type_name() + "."};
        }
        record.*field.member = value->template get<std::string>();
    }
    return std::nullopt;
}

} // namespace

template <class Record>
DecodeResult<Record> decodeReply(std::string_view body) {
    json document;
    try {
        // The whole body must be one JSON document, so an empty body or text after the closing
        // bracket throws as well.
        document = json::parse(body);
    } catch (const json::exception& error) {
        // Syntax errors and numbers too large for a double (out_of_range) alike.
        return DecodingError{std::string("The reply is not valid JSON: ") + error.what()};
    }
    // A single record sent without its array is refused: {"id": "1"} gives: Expected an array at
    // the top level but found object.
    if (!document.is_array()) {
        return DecodingError{std::string("Expected an array at the top level but found ") + document.type_name() +
                             "."};
    }
    // Sized in advance so that each element fills the slot of the same index, which keeps array
    // order. An empty array is a success with no records.
    std::vector<Record> records(document.size());
    for (std::size_t index = 0; index < document.size(); ++index) {
        // Returning here drops the records decoded so far, even if only the last element is
        // faulty.
        if (auto error = decodeElement(document[index], index, records[index])) {
            return std::move(*error);
        }
    }
    return records;
}

// The template's body is visible only here and the header declares these instantiations extern, so
// each record type needs its line in both places. A new type without one here would compile in its
// callers but fail to link.
template DecodeResult<LoginModel> decodeReply<LoginModel>(std::string_view);
template DecodeResult<AlertModel> decodeReply<AlertModel>(std::string_view);
template DecodeResult<AirQualityData> decodeReply<AirQualityData>(std::string_view);
template DecodeResult<WeatherData> decodeReply<WeatherData>(std::string_view);
template DecodeResult<NotificationModel> decodeReply<NotificationModel>(std::string_view);
template DecodeResult<ProfileMedDetailsModel> decodeReply<ProfileMedDetailsModel>(std::string_view);
template DecodeResult<ProfileMedModel> decodeReply<ProfileMedModel>(std::string_view);
template DecodeResult<ProfileSubModel> decodeReply<ProfileSubModel>(std::string_view);

} // namespace nimbora
