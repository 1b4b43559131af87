#pragma once

#include "net/Error.hpp"

#include <curl/curl.h>

namespace net::detail {

// The phone's error code for a libcurl failure.
ErrorCode errorCodeFor(CURLcode result);

} // namespace net::detail
