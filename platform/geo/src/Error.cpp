#include "geo/Error.hpp"

namespace geo {
namespace {
std::string number(ErrorCode code) {
    return std::to_string(static_cast<int>(code));
}
} // namespace

std::string Error::localizedDescription() const {
    // These errors carry no description of their own; the framework's generic sentence names them.
    return std::string("The operation couldn\u2019t be completed. (") + domain() + " error " +
           number(errorCode) + ".)";
}

std::string Error::description() const {
    return std::string("Error Domain=") + domain() + " Code=" + number(errorCode) + " \"(null)\"";
}

} // namespace geo
