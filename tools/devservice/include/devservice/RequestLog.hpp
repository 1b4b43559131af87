#pragma once

#include <map>
#include <string>
#include <string_view>

namespace devservice {

// One request log line: method, path, status and the query keys, e.g.
//   "GET /nimbora/v1/login.php 200 keys=passcode,username"
// Values never appear: they carry passwords, keys and personal data. Control characters and
// overlong texts from the request are neutralised so a client cannot forge lines.
std::string requestLogLine(std::string_view method, std::string_view path, int status,
                           const std::multimap<std::string, std::string>& query);

} // namespace devservice
