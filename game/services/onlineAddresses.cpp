/*
 * Loads a set of web addresses from a JSON file and checks each one before any is handed over. Two
 * keys are required and the third may be absent; the first fault found ends the load with its
 * reason in the error text.
 */
#include "game/services/onlineAddresses.h"

#include <nlohmann/json.hpp>

#include "engine/net/web_address.h"
#include "engine/serial/json_file.h"

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}  // namespace

bool onlineAddresses::load(const std::filesystem::path& file, onlineAddresses& out, std::string& error) {
    const engine::Result<nlohmann::json> parsed = engine::readJsonFile(file, kMaxFileBytes, "");
    if (!parsed) {
        error = parsed.error().problem;
        return false;
    }
    const nlohmann::json& json = parsed.value();
    if (!json.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    // Filled in place of the caller's object, so a bad scoresUrl found after two good addresses
    // changes nothing there.
    onlineAddresses read;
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
        // The type is tested first because get<std::string>() throws on anything but a string. A
        // null is refused too; only an absent key or an empty string means no address.
        if (!it->is_string() || (!it->get<std::string>().empty() && !engine::isWebAddress(it->get<std::string>()))) {
            error = "\"scoresUrl\" must be empty or an http or https address";
            return false;
        }
        read.scoresUrl = it->get<std::string>();
    }
    out = read;
    return true;
}
