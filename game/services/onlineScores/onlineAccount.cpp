/*
 * Keeps one online account in a small JSON file, bound to the service address it was issued for.
 * Loading gives nothing unless all three values are present and the address matches, which leads
 * the caller to sign up anew.
 */
#include "game/services/onlineScores/onlineAccount.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/atomic_file.h"

std::optional<OnlineAccount> onlineAccount::load(const std::filesystem::path& folder, const std::string& scoresUrl) {
    std::error_code ec;
    const std::filesystem::path file = folder / kFileName;
    // On an error file_size returns the largest value, so the size test already rejects a missing
    // file.
    if (folder.empty() || std::filesystem::file_size(file, ec) > 4096 || ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    OnlineAccount account;
    for (auto [key, field] : {std::pair{"scoresUrl", &account.scoresUrl}, std::pair{"player", &account.player}, std::pair{"token", &account.token}}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
        *field = it->get<std::string>();
    }
    // Compared exactly, so the caller must pass the address in the form it was saved in. The file
    // itself is left alone.
    if (account.scoresUrl != scoresUrl) return std::nullopt;
    return account;
}

bool onlineAccount::save(const std::filesystem::path& folder, const OnlineAccount& account) {
    if (folder.empty()) return false;
    const std::string text = nlohmann::json{{"scoresUrl", account.scoresUrl}, {"player", account.player}, {"token", account.token}}.dump() + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return engine::writeFileAtomically(folder / kFileName, bytes);
}

void onlineAccount::forget(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error code keeps a failed removal from throwing.
    if (!folder.empty()) std::filesystem::remove(folder / kFileName, ec);
}
