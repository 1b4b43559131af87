#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace devservice {

// The query values of one request. A key sent twice counts with its first value.
class Query {
public:
    using Params = std::multimap<std::string, std::string>;

    explicit Query(const Params& values) : params(values) {}

    // The value of the key, or "" when it is absent.
    const std::string& operator[](const std::string& key) const;
    // The first of the keys that the request lacks.
    std::optional<std::string> missing(std::initializer_list<const char*> keys) const;
    // The first value that is longer than the limit or not UTF-8 text.
    std::optional<std::string> invalidValue(std::size_t maxLength) const;

private:
    const Params& params;
};

} // namespace devservice
