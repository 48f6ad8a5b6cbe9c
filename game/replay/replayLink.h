// A replay carried in a link: the text after "#replay=", the replay file's bytes in URL-safe
// base64 (RFC 4648 section 5, no padding), so a shared round needs no server to hold it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kReplayLinkMark = "#replay=";

std::string replayLinkText(std::span<const std::uint8_t> replay);
// The bytes a link's text holds; none for a character outside the alphabet, a cut last group,
// or more than a replay file may hold (the replay's own checks come after).
std::optional<std::vector<std::uint8_t>> replayFromLinkText(std::string_view text);
