// The player's account on the online leaderboard: the id and secret token the service handed
// out, kept in <data>/online_account.json, readable by the player only, with the address they
// belong to (another address means another account). The token is never logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct OnlineAccount {
    std::string scoresUrl;
    std::string player;
    std::string token;
};

class onlineAccount {
public:
    static constexpr const char* kFileName = "online_account.json";

    // The kept account for scoresUrl; nothing when there is none, it is for another address,
    // or the file cannot be read.
    static std::optional<OnlineAccount> load(const std::filesystem::path& folder, const std::string& scoresUrl);
    // Replaces the file atomically, owner-only; false when it cannot be written.
    static bool save(const std::filesystem::path& folder, const OnlineAccount& account);
    static void forget(const std::filesystem::path& folder);
};
