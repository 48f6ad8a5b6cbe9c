// The player's account on the online leaderboard: the id and secret token the service handed
// out, kept in <data>/online_account.json, readable by the player only, with the address they
// belong to (another address means another account). The token is never logged.
//
// An account that is given up is never deleted, since the service cannot hand it out again:
// a damaged file is set aside as online_account.json.unreadable-YYYYMMDD-HHMMSS, an account
// the service refused as online_account.json.refused-YYYYMMDD-HHMMSS, and a file that cannot
// be opened is left as it is.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct OnlineAccount {
    std::string scoresUrl;
    std::string player;
    std::string token;
};

struct KeptAccount {
    // none: no file, or one for another address. unopenable: there, but not read (why says
    // why). damaged: read, and not an account.
    enum State { none, ok, unopenable, damaged };
    State state = none;
    std::optional<OnlineAccount> account;  // when ok
    std::string why;
};

class onlineAccount {
public:
    static constexpr const char* kFileName = "online_account.json";

    // The kept account for scoresUrl, or what stands in its way.
    static KeptAccount load(const std::filesystem::path& folder, const std::string& scoresUrl);
    // Replaces the file atomically, owner-only; false when it cannot be written.
    static bool save(const std::filesystem::path& folder, const OnlineAccount& account);
    // Renames the file to "online_account.json.<why>-YYYYMMDD-HHMMSS"; the new name, or
    // nothing when it cannot be renamed.
    static std::optional<std::filesystem::path> setAside(const std::filesystem::path& folder, std::string_view why,
                                                         std::chrono::sys_seconds when);
};
