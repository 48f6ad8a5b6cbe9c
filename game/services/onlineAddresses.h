// Where the internet monitor probes and where the server's date is asked. The app registers
// one as an engine service; without it (tests, headless runs given no address) the game stays
// offline and asks nobody.
#pragma once

#include <filesystem>
#include <string>

struct onlineAddresses {
    std::string probeUrl;   // empty: the monitor never probes and the device counts as offline
    std::string dateUrl;    // empty: no date is fetched
    std::string scoresUrl;  // the online leaderboard's service; empty: not set up

    static constexpr const char* kFileName = "services/online.json";

    // Reads {"probeUrl": "...", "dateUrl": "...", "scoresUrl": "..." (optional)}; on any fault returns false with `error` set
    // and leaves `out` as it was.
    static bool load(const std::filesystem::path& file, onlineAddresses& out, std::string& error);
};
