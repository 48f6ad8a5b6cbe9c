#include "game/services/onlineScores/onlineAccount.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/atomic_file.h"

namespace {
constexpr std::uintmax_t kMaxFileBytes = 4096;
}  // namespace

KeptAccount onlineAccount::load(const std::filesystem::path& folder, const std::string& scoresUrl) {
    KeptAccount kept;
    std::error_code ec;
    const std::filesystem::path file = folder / kFileName;
    if (folder.empty() || !std::filesystem::exists(file, ec)) {
        kept.state = ec ? KeptAccount::unopenable : KeptAccount::none;
        kept.why = ec.message();
        return kept;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        kept.state = KeptAccount::unopenable;
        kept.why = std::filesystem::is_regular_file(file, ec) ? ec.message() : "it is not a regular file";
        return kept;
    }
    kept.state = KeptAccount::damaged;
    if (size > kMaxFileBytes) return kept;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        kept.state = KeptAccount::unopenable;
        kept.why = std::strerror(errno);
        return kept;
    }
    const nlohmann::json json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!json.is_object()) return kept;
    OnlineAccount account;
    for (auto [key, field] : {std::pair{"scoresUrl", &account.scoresUrl}, std::pair{"player", &account.player}, std::pair{"token", &account.token}}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) return kept;
        *field = it->get<std::string>();
    }
    // Another address's account is no account here; a new one replaces it.
    kept.state = account.scoresUrl == scoresUrl ? KeptAccount::ok : KeptAccount::none;
    if (kept.state == KeptAccount::ok) kept.account = std::move(account);
    return kept;
}

bool onlineAccount::save(const std::filesystem::path& folder, const OnlineAccount& account) {
    if (folder.empty()) return false;
    const std::string text = nlohmann::json{{"scoresUrl", account.scoresUrl}, {"player", account.player}, {"token", account.token}}.dump() + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return engine::writeFileAtomically(folder / kFileName, bytes);
}

std::optional<std::filesystem::path> onlineAccount::setAside(const std::filesystem::path& folder, std::string_view why,
                                                             std::chrono::sys_seconds when) {
    if (folder.empty()) return std::nullopt;
    return engine::moveAside(folder / kFileName, why, when);
}
