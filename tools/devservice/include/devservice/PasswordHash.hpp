#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace devservice {

// Salted PBKDF2-HMAC-SHA512 password records: "pbkdf2-sha512$<iterations>$<salt hex>$<hash hex>".
// The iteration count travels with the record, so records made with another count still verify.
inline constexpr int defaultPasswordIterations = 210000;

std::string hashPassword(std::string_view password, int iterations = defaultPasswordIterations);
// Constant-time comparison; a malformed record never verifies.
bool verifyPassword(std::string_view password, std::string_view record);

// Cryptographically random bytes as lower-case hex (2 * byteCount characters).
std::string randomHex(std::size_t byteCount);
// A random password of the given length from letters and digits that are hard to confuse.
std::string randomPassword(std::size_t length);

} // namespace devservice
