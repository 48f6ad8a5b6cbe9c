/*
 * Turns the links file into a WebLinks and treats faults as gaps, not errors. The parameterless
 * load finds the file and passes it to the other, which reads the "share" and "about" sections
 * independently, so one may be absent while the other is still used.
 */
#include "game/services/webLinks.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/platform/url.h"
#include "engine/serial/json_file.h"

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// A missing key and a value of another type both read as empty, so a number under "playStore"
// gives "" instead of an exception.
std::string text(const nlohmann::json& section, const char* key) {
    const auto found = section.find(key);
    return found != section.end() && found->is_string() ? found->get<std::string>() : std::string();
}
}  // namespace

WebLinks WebLinks::load() {
    const std::filesystem::path file = engine::activeContentFile("services/links.json");
    return file.empty() ? WebLinks{} : load(file);
}

WebLinks WebLinks::load(const std::filesystem::path& file) {
    const engine::Result<nlohmann::json> read = engine::readJsonFile(file, kMaxFileBytes, "links");
    // A failed read becomes a null value, which is not an object, so both section lookups below
    // take their not-found branch.
    const nlohmann::json root = read ? read.value() : nlohmann::json();
    WebLinks links;
    const auto share = root.is_object() ? root.find("share") : root.end();
    if (share != root.end() && share->is_object()) {
        links.shareCompose = text(*share, "compose");
        links.playStore = text(*share, "playStore");
        links.appStore = text(*share, "appStore");
        links.itchio = text(*share, "itchio");
        links.browserGame = text(*share, "browserGame");
    } else {
        engine::debugLog("[links] " + file.string() + " has no \"share\" addresses");
    }
    const auto about = root.is_object() ? root.find("about") : root.end();
    if (about == root.end() || !about->is_object()) {
        engine::debugLog("[links] " + file.string() + " has no \"about\" addresses");
        return links;
    }
    // Each name keeps its own slot: a refused address leaves about[i] empty and shifts no other.
    for (std::size_t i = 0; i < kAboutLinkNames.size(); ++i) {
        std::string address = text(*about, std::string(kAboutLinkNames[i]).c_str());
        // An empty address passes without a log line, since a link may simply not be configured.
        if (address.empty() || engine::isWebAddress(address)) links.about[i] = std::move(address);
        else
            engine::debugLog("[links] " + file.string() + ": about \"" + std::string(kAboutLinkNames[i]) +
                             "\" is not an http or https address");
    }
    return links;
}
