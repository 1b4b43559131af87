#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace nimbora {

// One row of UserTable: the logged-in user as the service reported it at login.
struct User {
    std::string userid;
    std::string fullname;
    std::string phonenumber;
    std::string emailaddress;
    std::string dateofbirth;
    std::string gender;
    std::string registerdate;

    bool operator==(const User&) const = default;
};

} // namespace nimbora

template <>
struct std::hash<nimbora::User> {
    // Combines the seven texts in field order.
    std::size_t operator()(const nimbora::User& user) const noexcept;
};
