#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devservice {

struct CommandLine {
    int port = 0;
    std::string database, certificate, privateKey;
};

inline constexpr const char* usage = "usage: nimbora_devservice --port N --db PATH --cert CERT --key KEY";

// Parses "--port N --db PATH --cert CERT --key KEY" (any order, all required); on failure sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

} // namespace devservice
