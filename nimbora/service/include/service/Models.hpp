#pragma once

#include <string>

// The web service's reply records. Every reply is a JSON array of one of them; every field is text
// read from the key of the same name (see ReplyDecoding.hpp). Records with an `id` field use it as
// their identity when listed.
namespace nimbora {

// The reply of login.php; its first seven fields are the row stored for the logged-in user.
struct LoginModel {
    std::string userid;
    std::string fullname;
    std::string phonenumber;
    std::string emailaddress;
    std::string dateofbirth;
    std::string gender;
    std::string registerdate;
    std::string scode;
    std::string messageresponse;
    bool operator==(const LoginModel&) const = default;
};

// The reply of every request that sends data: `id` is the response code, `message` the text shown.
struct AlertModel {
    std::string id;
    std::string message;
    bool operator==(const AlertModel&) const = default;
};

// The reply of airquality.php; `aqi` is the service's category "1" to "6", not an index value.
struct AirQualityData {
    std::string id;
    std::string aqi;
    std::string co;
    std::string no;
    std::string no2;
    std::string o3;
    std::string so2;
    std::string pm25;
    std::string pm10;
    std::string nh3;
    bool operator==(const AirQualityData&) const = default;
};

// The reply of weatherapi.php; `temp` is in kelvin.
struct WeatherData {
    std::string id;
    std::string temp;
    std::string humid;
    std::string wind;
    std::string uv;
    std::string pollen;
    bool operator==(const WeatherData&) const = default;
};

// The reply of notification.php.
struct NotificationModel {
    std::string id;
    std::string userid;
    std::string topic;
    std::string message;
    std::string readmessage;
    std::string posteddate;
    bool operator==(const NotificationModel&) const = default;
};

// The reply of checkmedicaldetails.php.
struct ProfileMedDetailsModel {
    std::string id;
    std::string userid;
    std::string conditionstatus;
    std::string conditionname;
    std::string emergencycontact;
    std::string phonenumber;
    std::string relationship;
    std::string weight;
    std::string height;
    std::string smokerstatus;
    std::string smoker;
    std::string moredetails;
    std::string scode;
    std::string messageresponse;
    bool operator==(const ProfileMedDetailsModel&) const = default;
};

// The reply of checkmedical.php.
struct ProfileMedModel {
    std::string id;
    std::string conditionstatus;
    std::string conditionname;
    bool operator==(const ProfileMedModel&) const = default;
};

// The reply of checksubscription.php.
struct ProfileSubModel {
    std::string id;
    std::string type;
    std::string package;
    std::string status;
    bool operator==(const ProfileSubModel&) const = default;
};

} // namespace nimbora
