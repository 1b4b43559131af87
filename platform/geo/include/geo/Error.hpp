#pragma once

#include <string>

namespace geo {

// Codes of the location and geocoding errors, numbered as the phone's location framework numbers
// them (the app and its logs see the same numbers).
enum class ErrorCode : int {
    locationUnknown = 0,      // no fix could be obtained for now
    denied = 1,               // location services are off or the app is not authorised
    network = 2,              // the geocoding service (here: its database) cannot be reached
    geocodeFoundNoResult = 8, // nothing matched the text or the position
    geocodeCanceled = 10,
};

// An error of the location service or the geocoder.
//
//   geo::Error e{geo::ErrorCode::geocodeFoundNoResult};
//   e.description();          // Error Domain=kCLErrorDomain Code=8 "(null)"
//   e.localizedDescription(); // The operation couldn’t be completed. (kCLErrorDomain error 8.)
class Error {
public:
    explicit Error(ErrorCode code) : errorCode(code) {}

    ErrorCode code() const { return errorCode; }
    static const char* domain() { return "kCLErrorDomain"; }

    // The text shown to a user.
    std::string localizedDescription() const;
    // The full printed form, with domain and code.
    std::string description() const;

    friend bool operator==(const Error&, const Error&) = default;

private:
    ErrorCode errorCode;
};

} // namespace geo
