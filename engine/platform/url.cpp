/*
 * Checks an address before handing it to the platform's opener, and separately encodes text for
 * use as a query value.
 */
#include "engine/platform/url.h"

#include "engine/core/log.h"
#include "engine/net/web_address.h"
#include "engine/platform/url_open.h"

namespace engine {

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        debugLog("[url] refusing to open '" + url + "': not a plain http or https address");
        return false;
    }
    return openWebAddress(url);
}

std::string escapeUrlQueryValue(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The worst case is three characters for each byte, so the string never regrows.
    escaped.reserve(value.size() * 3);
    for (const char c : value) {
        // char may be signed; the unsigned value keeps the shifted index within 0..15. The UTF-8
        // bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        // Spelled out because isalnum depends on the locale.
        const bool asciiAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (asciiAlnum || std::string_view("*-._").find(c) != std::string_view::npos) {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace engine
