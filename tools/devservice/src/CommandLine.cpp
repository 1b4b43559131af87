/*
 * Turns the program's arguments into a CommandLine, or into an error text and no result. Arguments
 * come in pairs of name and value, and all four names are required.
 */
#include "devservice/CommandLine.hpp"

#include <charconv>
#include <map>

namespace devservice {

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine options;
    // Each name points at the string its value goes to, so the loop below needs no branch per
    // option.
    std::map<std::string, std::string*> texts{
        {"--db", &options.database}, {"--cert", &options.certificate}, {"--key", &options.privateKey}};
    // The port is kept as text until its digits are checked.
    std::string portText;
    texts["--port"] = &portText;
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        auto target = texts.find(arguments[i]);
        if (target == texts.end()) {
            error = "unknown argument " + arguments[i];
            return std::nullopt;
        }
        // An empty value counts as missing. When a name is repeated, the last value wins.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = arguments[i] + " needs a value";
            return std::nullopt;
        }
        *target->second = arguments[i + 1];
        seen[arguments[i]] = true;
    }
    for (const auto& [name, target] : texts) {
        if (!seen[name]) {
            error = "missing " + name;
            return std::nullopt;
        }
    }
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), options.port);
    // Comparing end rejects trailing text: "80x" parses as 80 but stops before the x.
    if (ec != std::errc() || end != portText.data() + portText.size() || options.port < 0 || options.port > 65535) {
        error = "--port takes a number from 0 to 65535";
        return std::nullopt;
    }
    return options;
}

} // namespace devservice
