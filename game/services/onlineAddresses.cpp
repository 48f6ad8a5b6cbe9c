/*
 * Reads the service addresses from a JSON file and checks each before any is handed over. The
 * values gather in a local copy that replaces the caller's only at the end, so a failure halfway
 * leaves the caller's set untouched.
 */
#include "game/services/onlineAddresses.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/net/web_address.h"

namespace {
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
}  // namespace

bool onlineAddresses::load(const std::filesystem::path& file, onlineAddresses& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Tested before reading, so an oversized file is never pulled into memory.
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot be read" : "is far too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    onlineAddresses read;
    // Pairs each required key with the field it fills; both must be present and be web addresses.
    for (auto [key, field] : {std::pair{"probeUrl", &read.probeUrl}, std::pair{"dateUrl", &read.dateUrl}}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string() || !engine::isWebAddress(it->get<std::string>())) {
            error = std::string("\"") + key + "\" must be an http or https address";
            return false;
        }
        *field = it->get<std::string>();
    }
    // The online leaderboard is opt-in: no address, no online board.
    if (const auto it = json.find("scoresUrl"); it != json.end()) {
        // An empty string is accepted here, unlike above, and means the same as leaving the key
        // out.
        if (!it->is_string() || (!it->get<std::string>().empty() && !engine::isWebAddress(it->get<std::string>()))) {
            error = "\"scoresUrl\" must be empty or an http or https address";
            return false;
        }
        read.scoresUrl = it->get<std::string>();
    }
    out = read;
    return true;
}
