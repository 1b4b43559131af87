#pragma once

#include "net/URL.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace net {

using Data = std::vector<std::uint8_t>;
using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// A GET request. It carries no header fields unless the caller sets some.
//
//   net::Request request(*net::URL::parse(text));
//   request.timeout = std::chrono::seconds(60);
struct Request {
    explicit Request(URL target) : url(std::move(target)) {}

    URL url;
    // The longest the request may stay idle (nothing connected, sent or received) before it
    // fails with a time-out.
    std::chrono::duration<double> timeout = std::chrono::seconds(60);

    const HeaderFields& headerFields() const { return fields; }
    // Adds a header field. Returns false, and adds nothing, when the name is not an HTTP token
    // or the value holds a line break or another control character (which would inject fields).
    bool addHeaderField(std::string name, std::string value);

private:
    HeaderFields fields;
};

// The reply's head: status code, header fields, and the URL it finally came from (after redirects).
struct Response {
    int statusCode = 0;
    HeaderFields headerFields; // as received, in order
    std::string url;

    // The value of the first field of that name (compared case-insensitively); empty when none.
    std::string value(std::string_view fieldName) const;
};

} // namespace net
