#include "game/services/leaderboard/localPlayerProfile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/real_clock.h"
#include "engine/platform/os_random.h"
#include "engine/serial/atomic_file.h"
#include "engine/serial/json_file.h"

namespace {
constexpr std::size_t kIdDigits = 32;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxFileBytes = 4096;

bool validId(const std::string& id) { return id.size() == kIdDigits && id.find_first_not_of("0123456789abcdef") == std::string::npos; }

// Unopenable: the file is there but was not read (no permission, a folder in its place), so
// nothing says it is damaged.
enum class Read { Missing, Unopenable, Damaged, Ok };

Read read(const std::filesystem::path& file, PlayerProfile& profile, std::string& why) {
    const engine::Result<nlohmann::json> json = engine::readJsonFile(file, kMaxFileBytes, "");
    if (!json) {
        // Read but too large or not JSON: damaged.
        const int error = json.error().systemError;
        if (error == 0) return Read::Damaged;
        if (error == ENOENT) return Read::Missing;
        why = error == EINVAL ? "it is not a regular file" : std::strerror(error);
        return Read::Unopenable;
    }
    const nlohmann::json& root = json.value();
    if (!root.is_object()) return Read::Damaged;
    const auto id = root.find("id");
    const auto name = root.find("name");
    if (id == root.end() || name == root.end() || !id->is_string() || !name->is_string()) return Read::Damaged;
    profile = {id->get<std::string>(), name->get<std::string>()};
    const bool fits = validId(profile.id) && !profile.name.empty() && profile.name.size() <= kMaxNameBytes;
    if (!fits) return Read::Damaged;
    // Written by an older version that left it readable by everyone.
    std::error_code ignored;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    return Read::Ok;
}

// The first name comes from the id, so a new player's name is as random as the id.
std::uint64_t numberOf(const std::string& id) { return std::stoull(id.substr(0, 15), nullptr, 16); }
}  // namespace

std::optional<PlayerProfile> localPlayerProfile::loadOrCreate(const std::filesystem::path& folder, const PlayerNameWords& words) {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path file = folder / kFileName;
    PlayerProfile profile;
    std::string why;
    const Read found = read(file, profile, why);
    if (found == Read::Ok) return profile;
    if (found == Read::Damaged) {
        if (auto moved = engine::moveAsideUnreadable(file, engine::wallNow()))
            engine::debugLog("<color=yellow>[profile] kept the unreadable player file as " + moved->string() + "</color>");
    }
    profile.id = engine::osRandomHexId();
    if (profile.id.empty()) return std::nullopt;
    profile.name = words.pick(numberOf(profile.id));
    if (found == Read::Unopenable) {
        // It may hold the player's id: it stays as it is, and nothing is written over it.
        profile.temporary = true;
        engine::debugLog("<color=red>[profile] cannot read " + file.string() + " (" + why +
                         "); it is left as it is, and this run plays as " + profile.name + " for now</color>");
        return profile;
    }
    if (!save(folder, profile)) return std::nullopt;
    return profile;
}

bool localPlayerProfile::save(const std::filesystem::path& folder, const PlayerProfile& profile) {
    const std::string text = nlohmann::ordered_json{{"id", profile.id}, {"name", profile.name}}.dump(2) + "\n";
    return engine::writeFileAtomically(folder / kFileName, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
