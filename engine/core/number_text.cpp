#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// True when the whole text is a decimal number in the accepted form; strtof alone would also
// take spaces, '+', hex, "inf" and the locale's decimal point.
bool isDecimal(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t wholeEnd = skipDigits(text, i);
    std::size_t digits = wholeEnd - i;
    i = wholeEnd;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = skipDigits(text, i + 1);
        digits += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
        i = skipDigits(text, exponent);
        if (i == exponent) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<float> parseFloat(std::string_view text) {
    // Longer texts are not numbers anyone writes; the bound keeps the copy on the stack.
    constexpr std::size_t kMaxLength = 63;
    if (text.size() > kMaxLength || !isDecimal(text)) return std::nullopt;
    char terminated[kMaxLength + 1];
    std::memcpy(terminated, text.data(), text.size());
    terminated[text.size()] = '\0';
    errno = 0;
    const float value = std::strtof(terminated, nullptr);
    // Beyond float's range: infinity when too large, zero with ERANGE when too small (a
    // subnormal is still a faithful reading).
    if (!std::isfinite(value) || (errno == ERANGE && value == 0.0f)) return std::nullopt;
    return value;
}

std::string formatFloat(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (parseFloat(text) == value) break;
    }
    return text;
}

}  // namespace engine
