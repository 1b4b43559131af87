/*
 * Formats one log line from the method, path, status and query keys of a request; the values are
 * left out.
 */
#include "devservice/RequestLog.hpp"

namespace devservice {

namespace {

constexpr std::size_t maxTextLength = 200;

// Spaces and commas separate the parts of a line, so they become '?' like control bytes: "a b"
// gives "a?b". Longer text is cut after maxTextLength bytes and marked with dots.
std::string printable(std::string_view text) {
    std::string out;
    for (char ch : text.substr(0, maxTextLength)) {
        auto byte = static_cast<unsigned char>(ch);
        out += (byte < 0x20 || byte == 0x7f || ch == ' ' || ch == ',') ? '?' : ch;
    }
    if (text.size() > maxTextLength)
        out += "...";
    return out;
}

} // namespace

std::string requestLogLine(std::string_view method, std::string_view path, int status,
                           const std::multimap<std::string, std::string>& query) {
    std::string line = printable(method) + " " + printable(path) + " " + std::to_string(status);
    std::string keys;
    // upper_bound jumps past the duplicates of a key, so the keys a, a, b are listed as "a,b".
    for (auto it = query.begin(); it != query.end(); it = query.upper_bound(it->first)) {
        if (!keys.empty())
            keys += ',';
        keys += printable(it->first);
    }
    if (!keys.empty())
        line += " keys=" + keys;
    return line;
}

} // namespace devservice
