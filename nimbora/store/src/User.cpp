/*
 * Hashes a user by folding the hash of each text into a running seed, so equal users get equal
 * hashes.
 */
#include "store/User.hpp"

#include <string_view>

std::size_t std::hash<nimbora::User>::operator()(const nimbora::User& user) const noexcept {
    std::size_t seed = 0;
    for (const std::string* field : {&user.userid, &user.fullname, &user.phonenumber, &user.emailaddress,
                                     &user.dateofbirth, &user.gender, &user.registerdate}) {
        const std::size_t h = std::hash<std::string_view>{}(*field);
        // Mixing in the shifted seed makes the result depend on field order, not just on which
        // texts occur.
        seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}
