// The about panel's nine links, in the panel's order: a link is the index of its button and of
// its address, and its name is the address's key in the links file.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

enum class aboutLink : std::size_t {
    twitterGame,
    facebookGame,
    instagramGame,
    twitterPersonal,
    mastodonPersonal,
    facebookPersonal,
    instagramPersonal,
    patreonPersonal,
    kofiPersonal,
};

inline constexpr std::size_t kAboutLinkCount = 9;

// Indexed by aboutLink.
inline constexpr std::array<std::string_view, kAboutLinkCount> kAboutLinkNames = {
    "twitterGame",      "facebookGame",      "instagramGame",   "twitterPersonal", "mastodonPersonal",
    "facebookPersonal", "instagramPersonal", "patreonPersonal", "kofiPersonal"};
static_assert(static_cast<std::size_t>(aboutLink::kofiPersonal) + 1 == kAboutLinkCount);
