/*
 * Loads the player's id and name from a small JSON file, or makes and saves a new pair. Reading
 * sorts the file into missing, damaged or usable, and only a damaged one is moved aside before a
 * new player is written. A profile that could not be saved is never returned, so no player exists
 * for one run only.
 */
#include "game/services/leaderboard/localPlayerProfile.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/os_random.h"
#include "engine/serial/atomic_file.h"

namespace {
constexpr std::size_t kIdDigits = 32;
// Counted in bytes, so a name with non-ASCII letters reaches the limit with fewer characters.
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::uintmax_t kMaxFileBytes = 4096;

// Accepts lowercase digits only; the same id in capitals counts as damaged.
bool validId(const std::string& id) {
    return id.size() == kIdDigits && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

enum class Read { Missing, Damaged, Ok };

Read read(const std::filesystem::path& file, PlayerProfile& profile) {
    std::error_code error;
    // An error while looking is not taken as absence, since the file may well be there.
    if (!std::filesystem::exists(file, error)) return error ? Read::Damaged : Read::Missing;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || size > kMaxFileBytes || !in) return Read::Damaged;
    // With exceptions off, bad JSON gives a discarded value, which the object test below turns
    // away.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) return Read::Damaged;
    const auto id = root.find("id");
    const auto name = root.find("name");
    if (id == root.end() || name == root.end() || !id->is_string() || !name->is_string()) return Read::Damaged;
    // Filled before the check, so a Damaged result can leave unusable values here; loadOrCreate
    // overwrites both fields.
    profile = {id->get<std::string>(), name->get<std::string>()};
    const bool fits = validId(profile.id) && !profile.name.empty() && profile.name.size() <= kMaxNameBytes;
    return fits ? Read::Ok : Read::Damaged;
}

// The first name comes from the id, so a new player's name is as random as the id.
std::uint64_t numberOf(const std::string& id) { return std::stoull(id.substr(0, 15), nullptr, 16); }
}  // namespace

std::optional<PlayerProfile> localPlayerProfile::loadOrCreate(const std::filesystem::path& folder, const PlayerNameWords& words) {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path file = folder / kFileName;
    PlayerProfile profile;
    const Read found = read(file, profile);
    if (found == Read::Ok) return profile;
    if (found == Read::Damaged) {
        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
        if (auto moved = engine::moveAsideUnreadable(file, now))
            engine::debugLog("<color=yellow>[profile] kept the unreadable player file as " + moved->string() + "</color>");
    }
    profile.id = engine::osRandomHexId();
    // No random id means no player, rather than one whose id could be shared.
    if (profile.id.empty()) return std::nullopt;
    // numberOf takes the first 15 hex digits, 60 bits, which fit the 64-bit result.
    profile.name = words.pick(numberOf(profile.id));
    if (!save(folder, profile)) return std::nullopt;
    return profile;
}

bool localPlayerProfile::save(const std::filesystem::path& folder, const PlayerProfile& profile) {
    const std::string text = nlohmann::ordered_json{{"id", profile.id}, {"name", profile.name}}.dump(2) + "\n";
    // The bytes are a view into text, which must live until the write returns.
    return engine::writeFileAtomically(folder / kFileName,
                                       {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
