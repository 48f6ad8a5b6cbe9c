/*
 * Makes random ids and tokens as hex text, and hashes and compares tokens, with OpenSSL supplying
 * the randomness, SHA-256 and the comparison.
 */
#include "server/scores/tokens.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace scores {

namespace {

std::string toHex(const unsigned char* data, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // High half first: the byte 0x3c becomes "3c".
        hex[2 * i] = digits[data[i] >> 4];
        hex[2 * i + 1] = digits[data[i] & 0xf];
    }
    return hex;
}

}  // namespace

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    // Without this check a failure could pass off the zero-filled buffer as a random token.
    if (RAND_bytes(data.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes from OpenSSL");
    return toHex(data.data(), bytes);
}

std::string newPlayerId() { return randomHex(8); }
std::string newToken() { return randomHex(32); }

std::string tokenHash(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return toHex(digest, sizeof digest);
}

// Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
bool sameSecret(std::string_view a, std::string_view b) { return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0; }

}  // namespace scores
