/*
 * Maps gender codes to option texts and back by exact comparison; a code such as "3" becomes
 * "Others" and returns as "0".
 */
#include "profile/GenderCode.hpp"

namespace nimbora {

std::string genderName(const std::string& code) {
    if (code == "1") {
        return "Male";
    }
    if (code == "2") {
        return "Female";
    }
    return "Others";
}

std::string genderCode(const std::string& name) {
    if (name == "Male") {
        return "1";
    }
    if (name == "Female") {
        return "2";
    }
    return "0";
}

} // namespace nimbora
