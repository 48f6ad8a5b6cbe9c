/*
 * Checks what clients send and turns it into a Registration or a Submission, or into the sentence
 * that refuses it. Both parsers go through parseObject, read the fields with readText and
 * readCount, and return at the first failure. parseSubmission then checks the values against each
 * other, which relies on the ranges already enforced for each one.
 */
#include "server/scores/requests.h"

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace scores {

namespace {

using nlohmann::json;

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The body as a JSON object, or what is wrong with it.
Parsed<json> parseObject(std::string_view body) {
    json value = json::parse(body, nullptr, /*allow_exceptions=*/false);
    // std::string is spelled out to pick the error alternative: a bare literal would convert to
    // json just as well, and the variant could not choose.
    if (value.is_discarded()) return std::string("the body is not valid JSON");
    if (!value.is_object()) return std::string("the body must be a JSON object");
    return value;
}

// The pointer leads into `object` and is good only as long as that object lives; null means the
// member is absent.
const json* member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A whole number >= 0 (JSON integers only; 1.5, "3" or -1 are refused).
bool readCount(const json& object, const char* name, long long& out, std::string& error) {
    const json* value = member(object, name);
    // is_number_integer also holds for unsigned values. One too big for long long, such as
    // 18446744073709551615, turns into -1 here and is refused by this test.
    if (!value || !value->is_number_integer() || value->get<long long>() < 0) {
        error = std::string("\"") + name + "\" must be a whole number of at least 0";
        return false;
    }
    // The cap of a billion also keeps the later product of items and maxPointsPerItem far from
    // overflow.
    if (value->is_number_unsigned() && value->get<unsigned long long>() > 1'000'000'000ULL) {
        error = std::string("\"") + name + "\" is too large";
        return false;
    }
    out = value->get<long long>();
    return true;
}

bool readText(const json& object, const char* name, std::string& out, std::string& error) {
    const json* value = member(object, name);
    if (!value || !value->is_string()) {
        error = std::string("\"") + name + "\" must be a string";
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace

bool isValidName(std::string_view name) {
    if (name.size() < 2 || name.size() > 20 || name.front() == ' ' || name.back() == ' ') return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return isAsciiAlnum(c) || c == ' ' || c == '-' || c == '_'; });
}

// Neither id alphabet has a brace or a colon, so an id that passes cannot shift the hash tag in
// playerKey or seenKey.
bool isValidPlayerId(std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isValidSubmissionId(std::string_view id) {
    return id.size() >= 8 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) { return isAsciiAlnum(c) || c == '-'; });
}

Parsed<Registration> parseRegistration(std::string_view body) {
    Parsed<json> object = parseObject(body);
    if (auto* error = std::get_if<std::string>(&object)) return *error;
    Registration registration;
    std::string error;
    if (!readText(std::get<json>(object), "name", registration.name, error)) return error;
    if (!isValidName(registration.name))
        return std::string("\"name\" must be 2 to 20 letters, digits, spaces, '-' or '_', with no space at either end");
    return registration;
}

Parsed<Submission> parseSubmission(std::string_view body) {
    Parsed<json> parsed = parseObject(body);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    const json& object = std::get<json>(parsed);
    Submission s;
    std::string error;
    // The || chain stops at the first bad field, so `error` describes that one.
    if (!readText(object, "player", s.player, error) || !readText(object, "submission", s.submission, error) ||
        !readCount(object, "points", s.points, error) || !readCount(object, "items", s.items, error))
        return error;
    if (!isValidPlayerId(s.player)) return std::string("\"player\" is not a player id");
    if (!isValidSubmissionId(s.submission)) return std::string("\"submission\" must be 8 to 64 letters, digits or '-'");
    const json* seconds = member(object, "seconds");
    if (!seconds || !seconds->is_number() || !std::isfinite(seconds->get<double>()) || seconds->get<double>() < 0 ||
        seconds->get<double>() > maxRoundSeconds)
        return std::string("\"seconds\" must be a number from 0 to 86400");
    s.seconds = seconds->get<double>();
    std::string replay;
    std::optional<std::string> bytes;
    // The order matters: `bytes` may be dereferenced only once decodeBase64 has given a value.
    // Empty text decodes to empty bytes, not nullopt, hence the separate test.
    if (!readText(object, "replay", replay, error) || !(bytes = decodeBase64(replay)) || bytes->empty() || bytes->size() > maxReplayBytes)
        return std::string("\"replay\" must be the round's replay, in base64, at most 64 KiB");
    s.replay = std::move(*bytes);
    // 10 items allow 10 to 50 points, and 0 items allow only 0.
    if (s.points < s.items || s.points > s.items * maxPointsPerItem)
        return std::string("\"points\" must be between 1 and 5 times \"items\"");
    // The extra 1 admits an item in a round of 0 seconds; 10 seconds allow up to 41 items.
    if (static_cast<double>(s.items) > 1 + s.seconds * maxItemsPerSecond)
        return std::string("too many \"items\" for a round of that many \"seconds\"");
    return s;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Four characters decode to at most three bytes; the buffer has one byte to spare, so it is
    // not empty even for empty text.
    std::string bytes((text.size() / 4) * 3 + 1, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding's bytes too, and lets '=' stand inside the text.
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos) return std::nullopt;
    // "TQ==" is counted as 3 bytes; taking off 2 for the padding leaves the single byte "M".
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

}  // namespace scores
