/*
 * Hashes and checks passwords with PBKDF2 over SHA-512, and makes random hex strings and
 * passwords. hashPassword writes a record of four parts joined by dollar signs: scheme, iteration
 * count, salt and hash, the last two in hex. verifyPassword splits such a record, derives a hash
 * with the record's own salt and count, and compares. Randomness comes from OpenSSL, and a failure
 * there throws instead of giving weaker bytes.
 */
#include "devservice/PasswordHash.hpp"

#include <charconv>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace devservice {

namespace {

constexpr std::string_view scheme = "pbkdf2-sha512";
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 64;
// hashPassword and verifyPassword share this bound, so a count that can be written can also be
// read. It also limits how long a damaged record can keep verifyPassword busy.
constexpr int maxIterations = 10'000'000;

std::vector<unsigned char> randomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes available");
    return bytes;
}

std::string toHex(const std::vector<unsigned char>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high half of the byte comes first: 0xaf gives "af".
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

bool fromHex(std::string_view hex, std::vector<unsigned char>& bytes) {
    if (hex.size() % 2 != 0)
        return false;
    bytes.resize(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        // Both characters must be hex digits. For "1g" the parse succeeds but stops after the 1,
        // so end gives it away.
        if (ec != std::errc() || end != hex.data() + 2 * i + 2)
            return false;
    }
    return true;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations, std::size_t length) {
    std::vector<unsigned char> key(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha512(), static_cast<int>(length),
                          key.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

// Splits "a$b$c$d" into exactly four parts.
bool splitRecord(std::string_view record, std::string_view (&parts)[4]) {
    // The parts are views into the record, so the record's text must outlive them.
    for (int i = 0; i < 3; ++i) {
        auto dollar = record.find('$');
        if (dollar == std::string_view::npos)
            return false;
        parts[i] = record.substr(0, dollar);
        record.remove_prefix(dollar + 1);
    }
    parts[3] = record;
    // A further dollar sign would mean a fifth part, so the record is refused.
    return record.find('$') == std::string_view::npos;
}

} // namespace

std::string hashPassword(std::string_view password, int iterations) {
    if (iterations < 1 || iterations > maxIterations)
        throw std::invalid_argument("PBKDF2 iteration count out of range");
    // A fresh salt for each call gives equal passwords different records.
    auto salt = randomBytes(saltBytes);
    return std::string(scheme) + "$" + std::to_string(iterations) + "$" + toHex(salt) + "$" +
           toHex(derive(password, salt, iterations, hashBytes));
}

bool verifyPassword(std::string_view password, std::string_view record) {
    std::string_view parts[4];
    // A malformed record counts as a failed match and does not throw.
    if (!splitRecord(record, parts) || parts[0] != scheme)
        return false;
    int iterations = 0;
    auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (ec != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1 ||
        iterations > maxIterations)
        return false;
    std::vector<unsigned char> salt, expected;
    // An empty hash must be refused, because comparing zero bytes would accept every password.
    if (!fromHex(parts[2], salt) || !fromHex(parts[3], expected) || expected.empty())
        return false;
    // The count and length come from the record, so older records still verify after the
    // configured iterations change.
    auto actual = derive(password, salt, iterations, expected.size());
    // Compares in constant time, so the duration does not tell how many leading bytes match.
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

std::string randomHex(std::size_t byteCount) { return toHex(randomBytes(byteCount)); }

std::string randomPassword(std::size_t length) {
    static constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string password;
    // Rejection sampling keeps every character equally likely.
    constexpr unsigned limit = 256 - 256 % alphabet.size();
    // The alphabet has 55 characters, so limit is 256 - 36 = 220 and each character matches
    // exactly 4 byte values. Bytes from 220 up are dropped, and a new batch is drawn when too few
    // remain.
    while (password.size() < length) {
        for (unsigned char byte : randomBytes(length)) {
            if (byte < limit && password.size() < length)
                password += alphabet[byte % alphabet.size()];
        }
    }
    return password;
}

} // namespace devservice
