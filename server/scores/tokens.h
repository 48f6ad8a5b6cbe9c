// Player ids and secret tokens. The service keeps only a token's SHA-256: a token is 32 random
// bytes, so a slow password hash would add nothing, and a leaked store gives no usable token.
#pragma once

#include <string>
#include <string_view>

namespace scores {

// `bytes` bytes from OpenSSL's random source, as lower-case hex.
std::string randomHex(size_t bytes);
std::string newPlayerId();  // 16 hex digits
std::string newToken();     // 64 hex digits

std::string tokenHash(std::string_view token);  // SHA-256, lower-case hex
// Compares in time that does not depend on where the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace scores
