#pragma once

#include <string>

// The web service's addresses: "https://" + the service host setting + "/nimbora/v1/", and one
// address per endpoint, the base followed directly by the endpoint's file name. Each is built on
// its first use (safe from any thread) and then fixed for the life of the program.
//
//   std::string url = nimbora::loginURL() + "?username=" + ...;
namespace nimbora {

const std::string& baseURL();

const std::string& registerURL();
const std::string& loginURL();
const std::string& resetPassURL();
const std::string& updateUserURL();
const std::string& saveMedicalURL();
const std::string& checkMedicalDetailsURL();
const std::string& checkMedicalURL();
const std::string& checkSubscriptionURL();
const std::string& notificationURL();
const std::string& locationLogsURL();
const std::string& feedbacksURL();
const std::string& logoutURL();

} // namespace nimbora
