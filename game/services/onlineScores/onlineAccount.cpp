/*
 * Keeps a single online account in a JSON file and tells the caller what state that file is in.
 * load() hands over account values only when the file is complete and belongs to the address asked
 * for. It never moves a damaged file; that is left to setAside(), which the caller invokes with a
 * reason and a time.
 */
#include "game/services/onlineScores/onlineAccount.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/atomic_file.h"
#include "engine/serial/json_file.h"

namespace {
constexpr std::size_t kMaxFileBytes = 4096;
}  // namespace

KeptAccount onlineAccount::load(const std::filesystem::path& folder, const std::string& scoresUrl) {
    KeptAccount kept;
    if (folder.empty()) return kept;
    const std::filesystem::path file = folder / kFileName;
    const engine::Result<nlohmann::json> read = engine::readJsonFile(file, kMaxFileBytes, "");
    // Read but too large or not JSON: damaged. Not read at all: nothing says it is.
    const int error = read ? 0 : read.error().systemError;
    // Must come before the general error branch, or a player who has no file yet would be reported
    // as unopenable.
    if (error == ENOENT) return kept;
    if (error != 0) {
        kept.state = KeptAccount::unopenable;
        kept.why = error == EINVAL ? "it is not a regular file" : std::strerror(error);
        return kept;
    }
    // Set in advance so that the early returns below report it: content that is not a JSON object,
    // or a key that is missing, not a string or empty.
    kept.state = KeptAccount::damaged;
    if (!read || !read.value().is_object()) return kept;
    const nlohmann::json& json = read.value();
    OnlineAccount account;
    for (auto [key, field] :
         {std::pair{"scoresUrl", &account.scoresUrl}, std::pair{"player", &account.player}, std::pair{"token", &account.token}}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) return kept;
        *field = it->get<std::string>();
    }
    // Another address's account is no account here; a new one replaces it.
    kept.state = account.scoresUrl == scoresUrl ? KeptAccount::ok : KeptAccount::none;
    // The addresses are compared as exact text, so even an added trailing slash makes it another
    // address's account. The token read from the file then goes no further than the local
    // variable.
    if (kept.state != KeptAccount::ok) return kept;
    kept.account = std::move(account);
    // Written by an older version that left it readable by everyone.
    std::error_code ignored;
    // The file holds the token, so only its owner may read it. A failure here is ignored and the
    // account still loads.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    return kept;
}

// Saving an account for a new address replaces the one kept for the old.
bool onlineAccount::save(const std::filesystem::path& folder, const OnlineAccount& account) {
    if (folder.empty()) return false;
    const std::string text =
        nlohmann::json{{"scoresUrl", account.scoresUrl}, {"player", account.player}, {"token", account.token}}.dump() + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return engine::writeFileAtomically(folder / kFileName, bytes);
}

std::optional<std::filesystem::path> onlineAccount::setAside(const std::filesystem::path& folder, std::string_view why,
                                                             std::chrono::sys_seconds when) {
    if (folder.empty()) return std::nullopt;
    return engine::moveAside(folder / kFileName, why, when);
}
