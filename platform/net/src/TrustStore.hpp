#pragma once

#include <string>

namespace net::detail {

// Where a session's transfers find the CA certificates they trust: the system's store, plus an
// extra PEM file when one is configured. libcurl takes one CA file, so the system's part comes
// from its hashed certificate directory (looked up lazily, certificate by certificate) beside the
// extra file; without such a directory both go into one in-memory bundle.
struct TrustStore {
    std::string caFile;  // empty: libcurl's default
    std::string caPath;  // empty: libcurl's default
    std::string bundle;  // PEM text used in place of both when not empty
    std::string problem; // why the configured trust could not be set up; empty when it could

    static TrustStore make(const std::string& extraCaFile);
};

} // namespace net::detail
