/*
 * Supplies the JSON that the app receives while its screens are rendered, and registers each body
 * under its request path. The bodies under the service prefix are arrays of objects whose values
 * are all strings, while the history body is a single object with real numbers. The bodies are
 * fixed text apart from the history's timestamps, which are counted back from the moment
 * scriptReplies runs.
 */
#include "Replies.hpp"

#include <chrono>
#include <string>

namespace nimbora::previews {
namespace {

// Seven days of the history service's daily readings up to now, the index rising and falling.
std::string history() {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // One index for each pass of the loop below, oldest day first; a longer loop needs more
    // entries here.
    constexpr int indexes[] = {2, 3, 3, 4, 2, 1, 2};
    std::string list;
    // Timestamps rise in steps of 86400 seconds: day 0 lies 6 * 86400 = 518400 seconds before now
    // and day 6 is now itself. The comma goes in front of each entry but the first, which keeps
    // the list valid JSON.
    for (int day = 0; day < 7; ++day) {
        list += std::string(day == 0 ? "" : ",") + R"({"main":{"aqi":)" + std::to_string(indexes[day]) +
                R"(},"components":{"co":201.94,"no":0.02,"no2":0.77,"o3":68.66,"so2":0.64,"pm2_5":0.5,)"
                R"("pm10":0.54,"nh3":0.12},"dt":)" +
                std::to_string(now - (6 - day) * 86400) + "}";
    }
    // The coordinates are those the tour delivers as the device's position.
    return R"({"coord":{"lon":36.8219,"lat":-1.2921},"list":[)" + list + "]}";
}

// Takes the bare script name and puts the service's path prefix before it, so "login.php" is
// answered at "/nimbora/v1/login.php".
void service(support::FixtureServer& server, const std::string& endpoint, std::string body) {
    server.script("/nimbora/v1/" + endpoint, {.body = std::move(body)});
}

} // namespace

void scriptReplies(support::FixtureServer& server) {
    // The body is joined around userEmail, so the account in the reply has the same address that
    // the tour types into the login form. The userid "12" comes back in the medical details and
    // the notifications, which keeps the records consistent.
    service(server, "login.php",
            std::string(R"([{"userid":"12","fullname":"Amani Otieno","phonenumber":"0712345678","emailaddress":")") +
                userEmail +
                R"(","dateofbirth":"1990-07-15","gender":"2","registerdate":"2024-01-02","scode":"1",)"
                R"("messageresponse":"Welcome back Amani"}])");
    service(server, "register.php", R"([{"id":"1","message":"Registration successful"}])");
    service(server, "resetpass.php", R"([{"id":"1","message":"A new password was sent to your email"}])");
    // The same pollutant values as in the history entries, but as strings and with the key "pm25"
    // where the history has "pm2_5".
    service(server, "airquality.php",
            R"([{"id":"1","aqi":"2","co":"201.94","no":"0.02","no2":"0.77","o3":"68.66","so2":"0.64",)"
            R"("pm25":"0.5","pm10":"0.54","nh3":"0.12"}])");
    service(server, "weatherapi.php",
            R"([{"id":"1","temp":"295.65","humid":"64","wind":"9","uv":"High","pollen":"Low"}])");
    // Scripted directly, because this path does not start with the prefix that service() adds.
    server.script("/data/2.5/air_pollution/history", {.body = history()});
    service(server, "locationlogs.php", R"([{"id":"1","message":"Saved"}])");
    service(server, "checksubscription.php",
            R"([{"id":"4","type":"Premium","package":"People with breathing problems","status":"Active"}])");
    service(server, "checkmedical.php", R"([{"id":"5","conditionstatus":"Yes","conditionname":"Asthma"}])");
    service(server, "checkmedicaldetails.php",
            R"([{"id":"5","userid":"12","conditionstatus":"Yes","conditionname":"Asthma",)"
            R"("emergencycontact":"Wanjiru Otieno","phonenumber":"0722000111","relationship":"Sister",)"
            R"("weight":"64","height":"5.6","smokerstatus":"Non-Smoker","smoker":"",)"
            R"("moredetails":"Uses an inhaler before running","scode":"1","messageresponse":"ok"}])");
    // Newest first, with only the first entry's readmessage at "0", so the list holds both values
    // of that field.
    service(server, "notification.php",
            R"([{"id":"3","userid":"12","topic":"Ozone alert","message":"Ozone is high this afternoon; )"
            R"(keep runs short and stay away from busy roads.","readmessage":"0","posteddate":"2026-12-18"},)"
            R"({"id":"2","userid":"12","topic":"Pollen","message":"Grass pollen is rising.","readmessage":"1",)"
            R"("posteddate":"2026-12-16"},)"
            R"({"id":"1","userid":"12","topic":"Welcome","message":"Your readings now follow your position.",)"
            R"("readmessage":"1","posteddate":"2026-12-10"}])");
    service(server, "feedbacks.php", R"([{"id":"1","message":"Thanks for your feedback"}])");
    service(server, "updateuser.php", R"([{"id":"1","message":"Profile updated"}])");
    service(server, "savemedical.php", R"([{"id":"1","message":"Medical details saved"}])");
    service(server, "logout.php", R"([{"id":"0","message":"Logged out"}])");
}

} // namespace nimbora::previews
